// The terms of the experiment a student may not know, each with one line
// that explains it as the course does: Russian, with the English beside it
// for a translation later. Data only; the experiment tab shows a line as
// the tooltip and «?» of its term.
//
// A line is one sentence or two, no line break, U+2212 for a minus and
// no-break spaces where the readouts put them («95 %», «N = 10»).
//
//   GlossaryEntryOf("clopper-pearson")->term -> "интервал Клоппера — Пирсона"
//   GlossaryEntryOf("rms-error")->termEnglish -> "root-mean-square error"
//   GlossaryEntryOf("no-such-term")           -> null
#pragma once

#include <array>
#include <string_view>

namespace core {

// Five views of the same type filled by position: the compiler cannot tell a swapped pair apart,
// so an entry must keep the order key, Russian term and line, English term and line. The views own
// no text. They stay valid because the table below builds them from string literals, which live as
// long as the program; an entry made from a temporary std::string would be left dangling.
struct GlossaryEntry {
  // Compared byte for byte, so case and hyphens count: "rms-error" is found, "RMS-error" is not.
  // Keys must stay unique, because the lookup stops at the first match and a second entry with the
  // same key would never be returned.
  std::string_view key;  // Latin letters, for code and files
  // Not ASCII, so size() counts code units rather than letters and is no measure of the width on
  // screen.
  std::string_view term;
  std::string_view line;
  // May equal the Russian term, as "E−12" does, so a difference between the two cannot be relied
  // on.
  std::string_view termEnglish;
  // Says the same as the Russian line but with a decimal point: 1.5E−12 here, 1,5E−12 there.
  // Nothing ties the two texts together, so a change to one has to be carried over to the other by
  // hand.
  std::string_view lineEnglish;
};

// The array's element type and length are deduced from the initialisers, so a new term needs no
// count changed, but each element must name GlossaryEntry for the deduction to work. Being inline,
// the table is one object shared by every source file that includes this header, so a pointer to
// an entry is the same everywhere and stays valid for the whole run.
inline constexpr std::array kGlossary = {
    GlossaryEntry{
        "rms-error", "среднеквадратичная ошибка",
        "Корень из среднего квадрата отклонений оценок от точного значения: насколько в среднем ошибается метод "
        "при данном N.",
        "root-mean-square error",
        "The square root of the mean squared deviation of the estimates from the exact value: how far the method "
        "is off on average at this N."},
    GlossaryEntry{
        "standard-error", "стандартная ошибка",
        "Оценка того, насколько результат одного вычисления отклоняется от точного значения: (B − A)·s/√N, где "
        "s — выборочное стандартное отклонение значений функции.",
        "standard error",
        "An estimate of how far the result of one computation lies from the exact value: (B − A)·s/√N, where s is "
        "the sample standard deviation of the function's values."},
    GlossaryEntry{
        "coverage", "накрытие",
        "Доля повторов, в которых 95-процентный интервал оценки накрыл точное значение; у верного интервала она "
        "близка к 95\u00A0%.",
        "coverage",
        "The share of repetitions whose 95 % interval held the exact value; for a sound interval it is close to "
        "95 %."},
    GlossaryEntry{
        "clopper-pearson", "интервал Клоппера — Пирсона",
        "Точный 95-процентный доверительный интервал для доли: все истинные доли накрытия, с которыми согласуется "
        "то, что интервал накрыл точное значение в k повторах из n.",
        "Clopper–Pearson interval",
        "The exact 95 % confidence interval of a share: every true coverage consistent with the interval having "
        "held the exact value in k repetitions out of n."},
    GlossaryEntry{
        "quasi-monte-carlo", "квази-Монте-Карло (Соболь)",
        "Вместо случайных точек берутся точки последовательности Соболя, которые заполняют промежуток равномернее; "
        "ошибка убывает почти как 1/N, а не как 1/√N, но стандартной ошибки у такого вычисления нет.",
        "quasi-Monte Carlo (Sobol)",
        "Instead of random points, the points of the Sobol sequence, which fill the interval more evenly; the error "
        "falls almost as 1/N rather than 1/√N, but such a computation has no standard error."},
    GlossaryEntry{
        "gauss-legendre", "правило Гаусса — Лежандра",
        "Квадратурная формула, узлы и веса которой подобраны так, что многочлены степени до 2n − 1 по n узлам "
        "интегрируются точно; у гладкой функции ошибка убывает очень быстро.",
        "Gauss–Legendre rule",
        "A quadrature rule whose nodes and weights are chosen so that n nodes integrate polynomials of degree up to "
        "2n − 1 exactly; for a smooth function its error falls very fast."},
    GlossaryEntry{
        "exponent-notation", "E−12",
        "Запись числа с порядком: 1,5E−12 означает 1,5·10⁻¹², то есть 0,0000000000015.",
        "E−12",
        "A number with its exponent: 1.5E−12 stands for 1.5·10⁻¹², that is 0.0000000000015."},
    GlossaryEntry{
        "hit-or-miss", "попадание в прямоугольник",
        "Точки бросаются в прямоугольник, ограничивающий график функции; интеграл — доля точек под графиком, "
        "умноженная на площадь прямоугольника. Метод нагляден, но разброс его оценок больше, чем у метода среднего.",
        "hit-or-miss",
        "Points are thrown into a rectangle that bounds the function's graph; the integral is the share of points "
        "under the graph times the rectangle's area. Easy to picture, but its estimates scatter more than the "
        "mean-value method's."},
    GlossaryEntry{
        "stratified", "расслоенная выборка",
        "Промежуток делится на N равных частей, и в каждой берётся одна случайная точка; у гладкой функции ошибка "
        "убывает как 1/(N·√N), но оценить её по одной точке в части нельзя.",
        "stratified sampling",
        "The interval is cut into N equal parts with one random point in each; for a smooth function the error "
        "falls as 1/(N·√N), but one point a part cannot estimate it."},
    GlossaryEntry{
        "antithetic", "антитетические пары",
        "Каждой случайной точке x ставится в пару симметричная ей точка A + B − x; у монотонной функции ошибки "
        "пары гасят друг друга, и разброс оценок меньше.",
        "antithetic pairs",
        "Each random point x is paired with its mirror A + B − x; for a monotone function the pair's errors cancel "
        "each other, and the estimates scatter less."},
};

// The entry of `key`; null for a key of no term.
constexpr const GlossaryEntry* GlossaryEntryOf(std::string_view key) {
  // A linear scan in table order: "coverage" is compared with "rms-error" and "standard-error"
  // first and matches third. The loop variable must stay a reference, since the address returned
  // is that of the table's own element; with a copy it would dangle once the function returned.
  for (const GlossaryEntry& entry : kGlossary)
    if (entry.key == key) return &entry;
  // Reached by an empty key too, since no entry has one. Callers must test the result before using
  // -> unless the key is known to be in the table.
  return nullptr;
}

}  // namespace core
