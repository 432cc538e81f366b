// The trigquad window for the shared GUI tests: K·g(x) + M over [A, B], g
// chosen by the keyword in Edit4.
#pragma once

#include "form_description.h"

namespace gui_test {

// Builds the description at the first call and returns the same object afterwards, so references
// to it stay valid. As an inline function it can be included in several source files that share
// the one static.
inline const FormDescription& FormUnderTest() {
  // Every press gives its texts in the order of inputs: N, A, B, K, M, keyword. Reordering the
  // inputs means reordering all of them. With K = 0 and M = 1 each sample is 1, so over [1, 3] the
  // spread is 0 and the interval runs from 2 to 2. The quick press has A = B and so answers 0. The
  // diverging press crosses the pole of tg at π/2 ≈ 1.571, while the converging one stops at 1.
  static const FormDescription form{
      .inputs = {{"Edit7", "count N", "Количество случайных величин"},
                 {"Edit1", "lower limit A", "Нижний предел интегрирования"},
                 {"Edit2", "upper limit B", "Верхний предел интегрирования"},
                 {"Edit6", "coefficient K", "Коэффициент K"},
                 {"Edit5", "addend M", "Слагаемое M"},
                 // Read only when compared with each keyword.
                 {"Edit4", "keyword", "Функция: sin, cos, tg или ctg"}},
      .answer = {"Edit3", "answer", "Ответ"},
      .button = "Button1",

      .quick = {"100", "1", "1", "0", "1", "cos"},
      .quickAnswer = "0",
      .endless = {"2147483647", "0", "1", "1", "0", "sin"},
      // 1e300 per sample: the sum overflows after about 1.8e8 samples.
      .overflowing = {"2147483647", "1", "1", "0", "1e300", "cos"},

      .meanings =
          {
              {"constant has no spread", {"1000", "1", "3", "0", "1", "sin"},
               "Стандартная ошибка: 0\\n"
               "Количество случайных величин: 1000\\n"
               "Доверительный интервал 95 %: от 2 до 2",
               false},
              {"sine over a half period", {"1000", "0", "3,14159", "1", "0", "sin"},
               "Стандартная ошибка: 0,0\\d+\\n"
               "Количество случайных величин: 1000\\n"
               "Доверительный интервал 95 %: от [12],\\d+ до [12],\\d+",
               false},
              {"one sample", {"1", "0", "1", "1", "0", "cos"}, "Стандартная ошибка неизвестна: [\\s\\S]*", false},
              {"pole of tg", {"100", "0", "2", "1", "0", "tg"},
               "Интеграл расходится: в промежутке интегрирования полюс x ≈ 1,5707963267949\\.\\n"
               "Число в поле ответа смысла не имеет\\.",
               true},
              {"pole of ctg at the origin", {"100", "-1", "1", "2", "0", "ctg"},
               "Интеграл расходится: .* x ≈ 0\\.\\n.*", true},
              {"ctg with K zero is the constant M", {"100", "-1", "1", "0", "0,5", "ctg"},
               "Стандартная ошибка: 0\\n[\\s\\S]*", false},
          },
      .diverging = {"100", "0", "2", "1", "0", "tg"},
      .failing = {"100", "0", "2", "1", "0", "Sin"},  // a keyword that matches nothing
      .converging = {"100", "0", "1", "1", "0", "tg"},
  };
  return form;
}

}  // namespace gui_test
