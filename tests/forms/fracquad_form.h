// The fracquad window for the shared GUI tests: K1·x / g(K2·x + M) over
// [A, B], g chosen by the keyword in Edit6.
#pragma once

#include "form_description.h"

namespace gui_test {

inline const FormDescription& FormUnderTest() {
  static const FormDescription form{
      .inputs = {{"Edit1", "lower limit A", "Нижний предел интегрирования"},
                 {"Edit2", "upper limit B", "Верхний предел интегрирования"},
                 {"Edit7", "count N", "Количество случайных величин"},
                 {"Edit3", "numerator coefficient K1", "Коэффициент K1"},
                 {"Edit4", "argument coefficient K2", "Коэффициент K2"},
                 {"Edit5", "argument addend M", "Слагаемое M"},
                 // Read only when compared with each keyword.
                 {"Edit6", "keyword", "Функция: sin, cos или tg"}},
      .answer = {"Edit8", "answer", "Ответ"},
      .button = "Button1",

      // With A = B = 1 and K2 = M = 0 every summand is K1.
      .quick = {"1", "1", "100", "2", "0", "0", "cos"},
      .quickAnswer = "0",
      .endless = {"0", "1", "2147483647", "1", "1", "1", "cos"},
      .overflowing = {"1", "1", "2147483647", "1e300", "0", "0", "cos"},

      .meanings =
          {
              // x on [0, 1]: s near 0.289, so the error near 0.0091.
              {"converging", {"0", "1", "1000", "1", "0", "0", "cos"},
               "Стандартная ошибка: 0,00[89]\\d?\\n"
               "Количество случайных величин: 1000\\n"
               "Доверительный интервал 95 %: от 0,\\d+ до 0,\\d+",
               false},
              {"x over sin x at 0 is removable", {"-1", "1", "500", "1", "1", "0", "sin"},
               "Стандартная ошибка: [\\s\\S]*", false},
              {"one sample", {"0", "1", "1", "1", "0", "0", "cos"},
               "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин\\.\\n"
               "Количество случайных величин: 1",
               false},
              {"no keyword", {"0", "1", "10", "1", "0", "0", "Sin"},
               "Оценка не вычислялась: в поле функции нужно ввести sin, cos или tg\\.", false},
              {"pole of sin", {"1", "4", "100", "1", "1", "0", "sin"},
               "Интеграл расходится: в промежутке интегрирования полюс x ≈ 3,14159265358979\\.\\n"
               "Число в поле ответа смысла не имеет\\.",
               true},
              {"pole of tg, limits reversed", {"1", "0", "100", "2", "2", "0", "tg"},
               "Интеграл расходится: .* x ≈ 0,78539816339744\\.\\n.*", true},
          },
      .diverging = {"1", "4", "100", "1", "1", "0", "sin"},
      .failing = {"", "4", "100", "1", "1", "0", "sin"},  // an empty A
      .converging = {"0", "1", "100", "1", "0", "0", "cos"},
  };
  return form;
}

}  // namespace gui_test
