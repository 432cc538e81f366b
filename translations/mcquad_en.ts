<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ExperimentCharts</name>
    <message>
        <source>наш: попадание</source>
        <translation>ours: hit-or-miss</translation>
    </message>
    <message>
        <source>наш: расслоенная</source>
        <translation>ours: stratified</translation>
    </message>
    <message>
        <source>наш: антитетич.</source>
        <translation>ours: antithetic</translation>
    </message>
    <message>
        <source>дальше — погрешность округления</source>
        <translation>beyond this, rounding error</translation>
    </message>
    <message>
        <source>; среднеквадратичные ошибки других методов при %1: %2</source>
        <translation>; the other methods’ root-mean-square errors at %1: %2</translation>
    </message>
    <message>
        <source>накрыл %1 из %2</source>
        <translation>%1 of %2 held the exact value</translation>
    </message>
    <message>
        <source>накрыли %1 из %2</source>
        <translation>%1 of %2 held the exact value</translation>
    </message>
    <message>
        <source>95-процентные интервалы: %1</source>
        <translation>95% intervals: %1</translation>
    </message>
    <message>
        <source>Интервалы повторов: интеграл расходится</source>
        <translation>Intervals of the repetitions: the integral diverges</translation>
    </message>
    <message>
        <source>Интервалы повторов: точного значения нет</source>
        <translation>Intervals of the repetitions: no exact value</translation>
    </message>
    <message>
        <source>Интервалы повторов: ни одного интервала</source>
        <translation>Intervals of the repetitions: no interval at all</translation>
    </message>
    <message>
        <source>повтор</source>
        <translation>repetition</translation>
    </message>
    <message>
        <source>накрыл</source>
        <translation>held</translation>
    </message>
    <message>
        <source>не накрыл</source>
        <translation>missed</translation>
    </message>
    <message>
        <source>Интервалы повторов: ни одного интервала, который можно проверить.</source>
        <translation>Intervals of the repetitions: no interval that can be checked.</translation>
    </message>
    <message>
        <source>95-процентные интервалы первых повторов при %1: %2.</source>
        <translation>95% intervals of the first repetitions at %1: %2.</translation>
    </message>
    <message>
        <source> Не накрыли точное значение повторы № %1.</source>
        <translation> The intervals of repetitions no. %1 missed the exact value.</translation>
    </message>
    <message>
        <source>Интервалы повторов</source>
        <translation>Intervals of the repetitions</translation>
    </message>
    <message>
        <source>попадание в прямоугольник (наш метод)</source>
        <translation>hit-or-miss (our method)</translation>
    </message>
    <message>
        <source>расслоенная выборка (наш метод)</source>
        <translation>stratified sampling (our method)</translation>
    </message>
    <message>
        <source>антитетические пары (наш метод)</source>
        <translation>antithetic pairs (our method)</translation>
    </message>
</context>
<context>
    <name>gui</name>
    <message>
        <source>
Оценка: </source>
        <translation>
Estimate: </translation>
    </message>
    <message>
        <source>Вычисление…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>Ход вычисления</source>
        <translation>Progress of the computation</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>График и сходимость…</source>
        <translation>Plot and Convergence…</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>
Осталось около %1</source>
        <translation>
About %1 left</translation>
    </message>
    <message>
        <source>ru</source>
        <comment>language of the window&apos;s texts: ru or en</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>plots</name>
    <message>
        <source>n — число случайных точек (логарифмическая шкала)</source>
        <translation>n — number of random points (logarithmic scale)</translation>
    </message>
    <message>
        <source>Сходимость оценки: интеграл расходится, оценка смысла не имеет</source>
        <translation>Convergence of the estimate: the integral diverges, so the estimate means nothing</translation>
    </message>
    <message>
        <source>Сходимость оценки</source>
        <translation>Convergence of the estimate</translation>
    </message>
    <message>
        <source>оценка</source>
        <translation>estimate</translation>
    </message>
    <message>
        <source>95-процентный доверительный интервал</source>
        <translation>95% confidence interval</translation>
    </message>
    <message>
        <source>оценка при n</source>
        <translation>estimate at n</translation>
    </message>
    <message>
        <source>при n&#xa0;=&#xa0;N: </source>
        <translation>at n&#xa0;=&#xa0;N: </translation>
    </message>
    <message>
        <source>точное значение</source>
        <translation>exact value</translation>
    </message>
    <message>
        <source>Оценка по мере роста n до %1 в полосе 95-процентного доверительного интервала; при n&#xa0;=&#xa0;N оценка %2</source>
        <translation>The estimate as n grows to %1, within its 95% confidence band; at n&#xa0;=&#xa0;N the estimate is %2</translation>
    </message>
    <message>
        <source>, точное значение %1</source>
        <translation>, exact value %1</translation>
    </message>
    <message>
        <source>Ошибка оценки: интеграл расходится, точного значения нет</source>
        <translation>Error of the estimate: the integral diverges, there is no exact value</translation>
    </message>
    <message>
        <source>Ошибка оценки в двойном логарифмическом масштабе</source>
        <translation>Error of the estimate on log–log axes</translation>
    </message>
    <message>
        <source>|ошибка|</source>
        <translation>|error|</translation>
    </message>
    <message>
        <source>наклон −½: ошибка ∝ 1/√n</source>
        <translation>slope −½: error ∝ 1/√n</translation>
    </message>
    <message>
        <source>стандартная ошибка σₙ</source>
        <translation>standard error σₙ</translation>
    </message>
    <message>
        <source>|оценка − точное значение|</source>
        <translation>|estimate − exact value|</translation>
    </message>
    <message>
        <source>фактической ошибки нет: точное значение не найдено</source>
        <translation>no actual error: the exact value was not found</translation>
    </message>
    <message>
        <source>фактическая ошибка: точное значение вычисляется…</source>
        <translation>actual error: computing the exact value…</translation>
    </message>
    <message>
        <source>Стандартная ошибка по мере роста n до %1 в двойном логарифмическом масштабе, с направляющей наклона −½</source>
        <translation>The standard error as n grows to %1 on log–log axes, with a guide of slope −½</translation>
    </message>
    <message>
        <source>; фактическая ошибка при n&#xa0;=&#xa0;N %1</source>
        <translation>; actual error at n&#xa0;=&#xa0;N %1</translation>
    </message>
    <message>
        <source>Точное значение вычисляется…</source>
        <translation>Computing the exact value…</translation>
    </message>
    <message>
        <source>Графики и история</source>
        <translation>Plots and history</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Эксперимент</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Итог последнего вычисления</source>
        <translation>Result of the last computation</translation>
    </message>
    <message>
        <source>Точное значение</source>
        <translation>Exact value</translation>
    </message>
    <message>
        <source>Оценка рядом с точным значением интеграла</source>
        <translation>The estimate beside the exact value of the integral</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save Plot…</translation>
    </message>
    <message>
        <source>Сохранить графики в файлы PNG или SVG</source>
        <translation>Save the plots as PNG or SVG files</translation>
    </message>
    <message>
        <source>История вычислений</source>
        <translation>History of computations</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Сохранить историю в файл CSV</source>
        <translation>Save the history as a CSV file</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Повторить выбранное вычисление с тем же зерном</source>
        <translation>Repeat the selected computation with the same seed</translation>
    </message>
    <message>
        <source>Повторить с зерном…</source>
        <translation>Repeat with Seed…</translation>
    </message>
    <message>
        <source>Повторить выбранное вычисление с зерном, которое вы введёте</source>
        <translation>Repeat the selected computation with a seed you enter</translation>
    </message>
    <message>
        <source>Очистить историю</source>
        <translation>Clear History</translation>
    </message>
    <message>
        <source>Очистить историю вычислений</source>
        <translation>Clear the history of computations</translation>
    </message>
    <message>
        <source>Повторить с зерном</source>
        <translation>Repeat with Seed</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Повторить с тем же зерном</source>
        <translation>Repeat with the Same Seed</translation>
    </message>
    <message>
        <source>Повторить нельзя: продолжение предыдущей последовательности</source>
        <translation>Cannot repeat: the previous sequence was continued</translation>
    </message>
    <message>
        <source>ещё ничего не вычислено</source>
        <translation>nothing computed yet</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save Plot</translation>
    </message>
    <message>
        <source>график.png</source>
        <translation>plot.png</translation>
    </message>
    <message>
        <source>Сохранить историю</source>
        <translation>Save History</translation>
    </message>
    <message>
        <source>история.csv</source>
        <translation>history.csv</translation>
    </message>
    <message>
        <source>N, логарифмическая шкала</source>
        <translation>N, logarithmic scale</translation>
    </message>
    <message>
        <source>Разброс оценок при </source>
        <translation>Spread of the estimates at </translation>
    </message>
    <message>
        <source>: интеграл расходится</source>
        <translation>: the integral diverges</translation>
    </message>
    <message>
        <source>: точного значения нет</source>
        <translation>: no exact value</translation>
    </message>
    <message>
        <source>Разброс оценок</source>
        <translation>Spread of the estimates</translation>
    </message>
    <message>
        <source>: ни одной оценки</source>
        <translation>: no estimates</translation>
    </message>
    <message>
        <source>оценка интеграла</source>
        <translation>estimate of the integral</translation>
    </message>
    <message>
        <source>число повторов</source>
        <translation>number of repetitions</translation>
    </message>
    <message>
        <source>оценки: %1 из %2 показаны</source>
        <translation>estimates: %1 of %2 shown</translation>
    </message>
    <message>
        <source>оценки: </source>
        <translation>estimates: </translation>
    </message>
    <message>
        <source>нормальная плотность</source>
        <translation>normal density</translation>
    </message>
    <message>
        <source>медиана </source>
        <translation>median </translation>
    </message>
    <message>
        <source>Разброс оценок: эксперимента нет.</source>
        <translation>Spread of the estimates: no experiment yet.</translation>
    </message>
    <message>
        <source>: оценок нет.</source>
        <translation>: no estimates.</translation>
    </message>
    <message>
        <source>Гистограмма %1 оценок при %2: медиана %3</source>
        <translation>Histogram of %1 estimates at %2: median %3</translation>
    </message>
    <message>
        <source>; поверх неё нормальная плотность около точного значения со средней стандартной ошибкой %1</source>
        <translation>; over it, the normal density about the exact value with the mean standard error %1</translation>
    </message>
    <message>
        <source>, квартили %1 и %2</source>
        <translation>, quartiles %1 and %2</translation>
    </message>
    <message>
        <source>; интеграл расходится, точного значения нет</source>
        <translation>; the integral diverges, there is no exact value</translation>
    </message>
    <message>
        <source>; точного значения нет</source>
        <translation>; no exact value</translation>
    </message>
    <message>
        <source>; далеко от квартилей и не показаны: %1 меньше, %2 больше</source>
        <translation>; far from the quartiles and not shown: %1 below, %2 above</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N, двойной логарифмический масштаб</source>
        <translation>Error against N, log–log axes</translation>
    </message>
    <message>
        <source>Межквартильный размах в зависимости от N: интеграл расходится</source>
        <translation>Interquartile range against N: the integral diverges</translation>
    </message>
    <message>
        <source>Разброс оценок в зависимости от N: точного значения нет</source>
        <translation>Spread of the estimates against N: no exact value</translation>
    </message>
    <message>
        <source> (0 при N&#xa0;=&#xa0;%1 не показан)</source>
        <translation> (0 at N&#xa0;=&#xa0;%1 not shown)</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N: нечего показать</source>
        <translation>Error against N: nothing to show</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>разброс</source>
        <translation>spread</translation>
    </message>
    <message>
        <source>наклон −½</source>
        <translation>slope −½</translation>
    </message>
    <message>
        <source>ср.-кв. ошибка</source>
        <translation>RMS error</translation>
    </message>
    <message>
        <source>размах квартилей</source>
        <translation>interquartile range</translation>
    </message>
    <message>
        <source>ст. откл. оценок</source>
        <translation>SD of estimates</translation>
    </message>
    <message>
        <source>ср. станд. ошибка</source>
        <translation>mean std. error</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N: нечего показать.</source>
        <translation>Error against N: nothing to show.</translation>
    </message>
    <message>
        <source>Среднеквадратичная ошибка</source>
        <translation>Root-mean-square error</translation>
    </message>
    <message>
        <source>Межквартильный размах оценок</source>
        <translation>Interquartile range of the estimates</translation>
    </message>
    <message>
        <source>Стандартное отклонение оценок</source>
        <translation>Standard deviation of the estimates</translation>
    </message>
    <message>
        <source> при </source>
        <translation> at </translation>
    </message>
    <message>
        <source> от </source>
        <translation> from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source> в двойном логарифмическом масштабе, с направляющей наклона −½</source>
        <translation> on log–log axes, with a guide of slope −½</translation>
    </message>
    <message>
        <source>: интеграл расходится, и размах не сужается по закону 1/√N</source>
        <translation>: the integral diverges, and the range does not shrink as 1/√N</translation>
    </message>
    <message>
        <source> и средней стандартной ошибкой: точного значения нет</source>
        <translation> and the mean standard error: no exact value</translation>
    </message>
    <message>
        <source> и средней стандартной ошибкой</source>
        <translation> and the mean standard error</translation>
    </message>
    <message>
        <source>; ошибки правил при </source>
        <translation>; the rules’ errors at </translation>
    </message>
    <message>
        <source>Доля накрытий: интеграл расходится, накрывать нечего</source>
        <translation>Coverage: the integral diverges, there is nothing to cover</translation>
    </message>
    <message>
        <source>Доля накрытий: точного значения нет, накрытие не оценить</source>
        <translation>Coverage: no exact value, coverage cannot be judged</translation>
    </message>
    <message>
        <source>Доля накрытий: ни одного интервала, который можно проверить</source>
        <translation>Coverage: no interval that can be checked</translation>
    </message>
    <message>
        <source>Доля 95-процентных интервалов, накрывших точное значение</source>
        <translation>Share of 95% intervals that covered the exact value</translation>
    </message>
    <message>
        <source>доля накрытий, %</source>
        <translation>coverage, %</translation>
    </message>
    <message>
        <source>интервал доли (Клоппер — Пирсон)</source>
        <translation>interval of the share (Clopper–Pearson)</translation>
    </message>
    <message>
        <source>доля накрытий</source>
        <translation>coverage</translation>
    </message>
    <message>
        <source>Доля накрытий: интеграл расходится, накрывать нечего.</source>
        <translation>Coverage: the integral diverges, there is nothing to cover.</translation>
    </message>
    <message>
        <source>Доля накрытий: точного значения нет, накрытие не оценить.</source>
        <translation>Coverage: no exact value, coverage cannot be judged.</translation>
    </message>
    <message>
        <source>%1 при %2 (интервал %3–%4)</source>
        <translation>%1 at %2 (interval %3–%4)</translation>
    </message>
    <message>
        <source>Доля накрытий: ни одного интервала, который можно проверить.</source>
        <translation>Coverage: no interval that can be checked.</translation>
    </message>
    <message>
        <source>Доля 95-процентных интервалов, накрывших точное значение, с её собственным 95-процентным интервалом и линией 95</source>
        <translation>Share of 95% intervals that covered the exact value, with its own 95% interval and a line at 95</translation>
    </message>
    <message>
        <source>осталось ≈</source>
        <translation>left ≈</translation>
    </message>
    <message>
        <source>Данные эксперимента</source>
        <translation>Experiment settings</translation>
    </message>
    <message>
        <source>Число повторов M при каждом N</source>
        <translation>Number of repetitions M at each N</translation>
    </message>
    <message>
        <source>Значения N через точку с запятой</source>
        <translation>Values of N separated by semicolons</translation>
    </message>
    <message>
        <source>Числа случайных величин, при которых повторяется вычисление, через «; »</source>
        <translation>The numbers of random values at which the computation is repeated, separated by “; ”</translation>
    </message>
    <message>
        <source>Зерно эксперимента</source>
        <translation>Seed of the experiment</translation>
    </message>
    <message>
        <source>Из него выводятся зёрна всех повторов: то же зерно даёт тот же эксперимент</source>
        <translation>The seeds of all repetitions are derived from it: the same seed gives the same experiment</translation>
    </message>
    <message>
        <source>Запустить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Запустить эксперимент</source>
        <translation>Run the experiment</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отменить эксперимент</source>
        <translation>Cancel the experiment</translation>
    </message>
    <message>
        <source>&amp;Повторов M:</source>
        <translation>Repetitions &amp;M:</translation>
    </message>
    <message>
        <source>&amp;Значения N:</source>
        <translation>Values of &amp;N:</translation>
    </message>
    <message>
        <source>З&amp;ерно:</source>
        <translation>S&amp;eed:</translation>
    </message>
    <message>
        <source>Ход эксперимента</source>
        <translation>Progress of the experiment</translation>
    </message>
    <message>
        <source>Оставшееся время</source>
        <translation>Time left</translation>
    </message>
    <message>
        <source>Состояние эксперимента</source>
        <translation>State of the experiment</translation>
    </message>
    <message>
        <source>Итог эксперимента</source>
        <translation>Result of the experiment</translation>
    </message>
    <message>
        <source>Что видно на сравнении с правилами</source>
        <translation>What the comparison with the rules shows</translation>
    </message>
    <message>
        <source>Итоги при каждом N</source>
        <translation>Summary at each N</translation>
    </message>
    <message>
        <source>N для гистограммы и таблицы повторов</source>
        <translation>N for the histogram and the table of repetitions</translation>
    </message>
    <message>
        <source>Повторы при выбранном N</source>
        <translation>Repetitions at the selected N</translation>
    </message>
    <message>
        <source>Enter повторяет выбранный повтор в главном окне</source>
        <translation>Enter repeats the selected repetition in the main window</translation>
    </message>
    <message>
        <source>Повторить выбранный повтор в главном окне с тем же зерном</source>
        <translation>Repeat the selected repetition in the main window with the same seed</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Сохранить все повторы в файл CSV</source>
        <translation>Save every repetition as a CSV file</translation>
    </message>
    <message>
        <source>Сохранить графики…</source>
        <translation>Save Plots…</translation>
    </message>
    <message>
        <source>Сохранить графики эксперимента в файлы PNG или SVG</source>
        <translation>Save the experiment’s plots as PNG or SVG files</translation>
    </message>
    <message>
        <source>Эксперимент повторяет вычисление главного окна много раз с разными зёрнами. Сначала введите данные в главном окне и нажмите «Вычислить».</source>
        <translation>The experiment repeats the main window’s computation many times with different seeds. First enter the data in the main window and press “Вычислить”.</translation>
    </message>
    <message>
        <source>По данным последнего вычисления: %1</source>
        <translation>From the data of the last computation: %1</translation>
    </message>
    <message>
        <source>Сначала вычислите интеграл в главном окне.</source>
        <translation>First compute the integral in the main window.</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Эксперимент идёт…</source>
        <translation>Experiment running…</translation>
    </message>
    <message>
        <source>Отменяется…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>Эксперимент не удалось провести: %1</source>
        <translation>The experiment could not be run: %1</translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>Повторов</source>
        <translation>Repetitions</translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>Среднее
оценок</source>
        <translation>Mean of
estimates</translation>
    </message>
    <message>
        <source>Среднеквадратичная
ошибка</source>
        <translation>RMS
error</translation>
    </message>
    <message>
        <source>Средняя стандартная
ошибка</source>
        <translation>Mean standard
error</translation>
    </message>
    <message>
        <source>Накрытие 95&#xa0;%</source>
        <translation>Coverage 95&#xa0;%</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>Стандартная
ошибка</source>
        <translation>Standard
error</translation>
    </message>
    <message>
        <source>Интервал
накрыл</source>
        <translation>Interval
covered</translation>
    </message>
    <message>
        <source>эксперимент ещё не проведён</source>
        <translation>no experiment run yet</translation>
    </message>
    <message>
        <source>Сохранить повторы эксперимента</source>
        <translation>Save the Experiment’s Repetitions</translation>
    </message>
    <message>
        <source>эксперимент.csv</source>
        <translation>experiment.csv</translation>
    </message>
    <message>
        <source>Сохранить графики эксперимента</source>
        <translation>Save the Experiment’s Plots</translation>
    </message>
    <message>
        <source>эксперимент.png</source>
        <translation>experiment.png</translation>
    </message>
    <message>
        <source>Подынтегральная функция и случайные точки: интеграл расходится</source>
        <translation>Integrand and random points: the integral diverges</translation>
    </message>
    <message>
        <source>Метод среднего значения: площадь прямоугольника высоты среднего значения f(x) — оценка</source>
        <translation>Mean-value method: the area of the rectangle as high as the mean of f(x) is the estimate</translation>
    </message>
    <message>
        <source>площадь f &gt; 0</source>
        <translation>area where f &gt; 0</translation>
    </message>
    <message>
        <source>площадь f &lt; 0</source>
        <translation>area where f &lt; 0</translation>
    </message>
    <message>
        <source>среднее значение f(x) = %1</source>
        <translation>mean of f(x) = %1</translation>
    </message>
    <message>
        <source>полюс</source>
        <translation>pole</translation>
    </message>
    <message>
        <source>Подынтегральная функция от %1 до %2 и %3 %4</source>
        <translation>The integrand from %1 to %2 and %3 %4</translation>
    </message>
    <message>
        <source>; %1 %2, первый при x&#xa0;≈&#xa0;%3</source>
        <translation>; %1 %2, the first at x&#xa0;≈&#xa0;%3</translation>
    </message>
    <message>
        <source>; прямоугольник высоты среднего значения f(x), %1, имеет площадь, равную оценке</source>
        <translation>; the rectangle as high as the mean of f(x), %1, has an area equal to the estimate</translation>
    </message>
    <message>
        <source>открыть</source>
        <translation>open</translation>
    </message>
    <message>
        <source>Открыть историю прошлого запуска</source>
        <translation>Open the history of the last run</translation>
    </message>
    <message>
        <source>сохранить</source>
        <translation>save</translation>
    </message>
    <message>
        <source>Сохранить историю прошлого запуска в файл CSV</source>
        <translation>Save the history of the last run as a CSV file</translation>
    </message>
    <message>
        <source>удалить</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Удалить историю прошлого запуска</source>
        <translation>Delete the history of the last run</translation>
    </message>
    <message>
        <source>Сохранить историю прошлого запуска</source>
        <translation>Save the History of the Last Run</translation>
    </message>
    <message>
        <source>Не удалось сохранить %1.
%2</source>
        <translation>Could not save %1.
%2</translation>
    </message>
    <message>
        <source>Не удалось удалить историю прошлого запуска.
%1</source>
        <translation>Could not delete the history of the last run.
%1</translation>
    </message>
    <message>
        <source>около</source>
        <translation>about</translation>
    </message>
    <message>
        <source>По оценке, эксперимент займёт %1. Запустить его?</source>
        <translation>The experiment will take about %1 by estimate. Run it?</translation>
    </message>
    <message>
        <source>Идущий эксперимент можно отменить кнопкой «Отменить»; сделанные повторы останутся.</source>
        <translation>A running experiment can be cancelled with “Cancel”; the repetitions done are kept.</translation>
    </message>
    <message>
        <source>Не запускать</source>
        <translation>Do Not Run</translation>
    </message>
    <message>
        <source> (записаны лишь %1)</source>
        <translation> (only %1 written)</translation>
    </message>
    <message>
        <source> (ни один из %1 файлов не записан)</source>
        <translation> (none of the %1 files written)</translation>
    </message>
    <message>
        <source>«имя%1»</source>
        <translation>“name%1”</translation>
    </message>
    <message>
        <source>Имя (файлы %1):</source>
        <translation>Name (files %1):</translation>
    </message>
    <message>
        <source>Не удалось сохранить графики.
%1</source>
        <translation>Could not save the plots.
%1</translation>
    </message>
    <message>
        <source>продолжение предыдущей последовательности</source>
        <translation>continued the previous sequence</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Стандартная ошибка</source>
        <translation>Standard error</translation>
    </message>
    <message>
        <source>Фактическая ошибка</source>
        <translation>Actual error</translation>
    </message>
    <message>
        <source>, прошлый запуск</source>
        <translation>, last run</translation>
    </message>
    <message>
        <source>отменено</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>не вычислена</source>
        <translation>not computed</translation>
    </message>
    <message>
        <source>интеграл расходится</source>
        <translation>the integral diverges</translation>
    </message>
    <message>
        <source>неизвестна</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>нет: расходится</source>
        <translation>none: diverges</translation>
    </message>
    <message>
        <source>не найдено</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>Это зерно совпало с дополнением прежнего, и генератор продолжил прежнюю последовательность: повторить эту оценку по зерну нельзя.</source>
        <translation>This seed equalled the complement of the previous one, and the generator went on with the previous sequence: this estimate cannot be repeated from its seed.</translation>
    </message>
    <message>
        <source>нет изображения</source>
        <translation>no image</translation>
    </message>
    <message>
        <source>изображение не закодировалось</source>
        <translation>the image could not be encoded</translation>
    </message>
    <message>
        <source>рисунок не в формате SVG</source>
        <translation>the drawing is not SVG</translation>
    </message>
    <message>
        <source>нет &lt;svg&gt;</source>
        <translation>no &lt;svg&gt;</translation>
    </message>
    <message>
        <source>рисунок неполон (%1)</source>
        <translation>the drawing is incomplete (%1)</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>Файлы «%1» уже есть. Заменить их?</source>
        <translation>The files “%1” already exist. Replace them?</translation>
    </message>
    <message>
        <source>» и «</source>
        <translation>” and “</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Зерно: целое число от 0 до 4&#xa0;294&#xa0;967&#xa0;295</source>
        <translation>Seed: a whole number from 0 to 4&#xa0;294&#xa0;967&#xa0;295</translation>
    </message>
    <message>
        <source>Зерно — целое число от 0 до 4&#xa0;294&#xa0;967&#xa0;295.</source>
        <translation>The seed is a whole number from 0 to 4&#xa0;294&#xa0;967&#xa0;295.</translation>
    </message>
    <message>
        <source>График и сходимость</source>
        <translation>Plot and Convergence</translation>
    </message>
    <message>
        <source>Время счёта, мс</source>
        <translation>Computing time, ms</translation>
    </message>
    <message>
        <source>История прошлого запуска</source>
        <translation>History of the last run</translation>
    </message>
    <message>
        <source>Интеграл расходится: точного значения нет, поэтому ошибку оценки не от чего отсчитать.</source>
        <translation>The integral diverges: there is no exact value, so the error of the estimate cannot be measured.</translation>
    </message>
    <message>
        <source>График подынтегральной функции</source>
        <translation>Integrand plot</translation>
    </message>
    <message>
        <source>График сходимости</source>
        <translation>Convergence plot</translation>
    </message>
    <message>
        <source>График ошибки</source>
        <translation>Error plot</translation>
    </message>
    <message>
        <source>ru</source>
        <comment>language of the window&apos;s texts: ru or en</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N</source>
        <translation>Error against N</translation>
    </message>
    <message>
        <source>Доля накрытий</source>
        <translation>Share of intervals that cover</translation>
    </message>
    <message>
        <source>Соболь (квази-МК): среднее f в первых N точках одномерной последовательности Соболя, без перемешивания, начиная с 1/2 (точка 0 пропущена), умноженное на B&#xa0;−&#xa0;A</source>
        <translation>Sobol (quasi-Monte Carlo): the mean of f over the first N points of the one-dimensional Sobol sequence, unscrambled, starting at 1/2 (the point 0 left out), times B&#xa0;−&#xa0;A</translation>
    </message>
    <message numerus="yes">
        <source>History of the last run: %n press(es)</source>
        <translation>
            <numerusform>History of the last run: %n press</numerusform>
            <numerusform>History of the last run: %n presses</numerusform>
        </translation>
    </message>
    <message>
        <source>Выборки по шагам</source>
        <translation>Samples step by step</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Один шаг: следующие выборки, затем пауза</source>
        <translation>One step: the next samples, then a pause</translation>
    </message>
    <message>
        <source>Медленнее</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Медленнее: меньше выборок за кадр</source>
        <translation>Slower: fewer samples a frame</translation>
    </message>
    <message>
        <source>Быстрее</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Быстрее: больше выборок за кадр</source>
        <translation>Faster: more samples a frame</translation>
    </message>
    <message>
        <source>В конец</source>
        <translation>To the End</translation>
    </message>
    <message>
        <source>В конец: все выборки сразу</source>
        <translation>To the end: every sample at once</translation>
    </message>
    <message>
        <source>Где показ по шагам</source>
        <translation>Where the step-by-step replay stands</translation>
    </message>
    <message>
        <source>n&#xa0;=&#xa0;%1 из %2</source>
        <translation>n&#xa0;=&#xa0;%1 of %2</translation>
    </message>
    <message>
        <source>n&#xa0;=&#xa0;%1 из %2, оценка %3</source>
        <translation>n&#xa0;=&#xa0;%1 of %2, estimate %3</translation>
    </message>
    <message>
        <source>каждая %1-я выборка</source>
        <translation>one sample in %1 shown</translation>
    </message>
    <message>
        <source>❚❚ Пауза</source>
        <translation>❚❚ Pause</translation>
    </message>
    <message>
        <source>▶ По шагам</source>
        <translation>▶ Step by Step</translation>
    </message>
    <message>
        <source>Пауза: остановить показ выборок</source>
        <translation>Pause: stop the replay of the samples</translation>
    </message>
    <message>
        <source>По шагам: показать выборки вычисления по порядку</source>
        <translation>Step by step: show the press&apos;s samples in order</translation>
    </message>
    <message>
        <source>выборок за кадр: %1</source>
        <translation>samples a frame: %1</translation>
    </message>
    <message>
        <source>Сравнить с предыдущим</source>
        <translation>Compare with the previous</translation>
    </message>
    <message>
        <source>Показать серым под текущим вычислением кривую, прямоугольник и сходимость предыдущего</source>
        <translation>Show the previous press’s curve, rectangle and convergence in grey under the current one</translation>
    </message>
    <message>
        <source>предыдущее: %1, текущее: %2</source>
        <translation>previous: %1, current: %2</translation>
    </message>
    <message>
        <source>показаны %1 из %2</source>
        <translation>%1 of %2 shown</translation>
    </message>
    <message>
        <source>прямоугольники ширины (B − A)/N: %1</source>
        <translation>rectangles of width (B − A)/N: %1</translation>
    </message>
    <message>
        <source>случайные точки: %1</source>
        <translation>random points: %1</translation>
    </message>
    <message>
        <source>плотность точек вдоль x: %1 из %2</source>
        <translation>density of the points along x: %1 of %2</translation>
    </message>
    <message>
        <source>плотность точек вдоль x: все %1</source>
        <translation>density of the points along x: all %1</translation>
    </message>
    <message>
        <source>, из них на графике %1, под осью полоса плотности всех</source>
        <translation>, %1 of them drawn, the density of all in a band under the axis</translation>
    </message>
    <message>
        <source>Как показать случайные точки</source>
        <translation>How to show the random points</translation>
    </message>
    <message>
        <source>Выборка:</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Каждая случайная точка — отрезок от оси x до f(xᵢ)</source>
        <translation>Each random point as a stick from the x axis to f(xᵢ)</translation>
    </message>
    <message>
        <source>Прямоугольники</source>
        <translation>Rectangles</translation>
    </message>
    <message>
        <source>Случайные прямоугольники: каждая точка — прямоугольник ширины (B − A)/N и высоты f(xᵢ); сумма их площадей и есть оценка</source>
        <translation>Random rectangles: each point as a rectangle of width (B − A)/N and height f(xᵢ); the sum of their areas is the estimate</translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation>&amp;Parameters</translation>
    </message>
    <message>
        <source>Показать или скрыть ползунки параметров</source>
        <translation>Show or hide the parameters&apos; sliders</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>зерно закреплено</source>
        <translation>seed held</translation>
    </message>
    <message>
        <source>Каждый шаг ползунка считается с зерном последнего вычисления: видно влияние параметра, а не случая</source>
        <translation>Each step of a slider is computed with the last computation&apos;s seed: what changes is the parameter&apos;s doing, not chance&apos;s</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Ползунок %1</source>
        <translation>Slider %1</translation>
    </message>
    <message>
        <source>N от 1 до 10⁷, по логарифмической шкале</source>
        <translation>N from 1 to 10⁷, on a logarithmic scale</translation>
    </message>
    <message>
        <source>%1 от</source>
        <translation>%1 from</translation>
    </message>
    <message>
        <source>%1 до</source>
        <translation>%1 to</translation>
    </message>
    <message>
        <source>Левый конец ползунка</source>
        <translation>The slider&apos;s left end</translation>
    </message>
    <message>
        <source>Правый конец ползунка</source>
        <translation>The slider&apos;s right end</translation>
    </message>
    <message>
        <source>Зерно: %1</source>
        <translation>Seed: %1</translation>
    </message>
    <message>
        <source>Ответ: %1</source>
        <translation>Answer: %1</translation>
    </message>
    <message>
        <source>Введите пределы и нажмите «Вычислить» в главном окне (или сдвиньте ползунок)</source>
        <translation>Enter the limits and press “Вычислить” in the main window (or move a slider)</translation>
    </message>
</context>
<context>
    <name>plots::ExperimentTab</name>
    <message>
        <source>Гистограмма, интервалы и повторы при &amp;N =</source>
        <translation>Histogram, intervals and repetitions at &amp;N =</translation>
    </message>
    <message>
        <source>Интервалы повторов</source>
        <translation>The repetitions&apos; intervals</translation>
    </message>
    <message>
        <source>ru</source>
        <comment>the glossary&apos;s language: ru or en</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Термины</source>
        <translation>Terms</translation>
    </message>
    <message>
        <source>Термины:</source>
        <translation>Terms:</translation>
    </message>
    <message>
        <source>Графики и таблицы эксперимента</source>
        <translation>The experiment&apos;s plots and tables</translation>
    </message>
    <message>
        <source>&amp;Разброс</source>
        <translation>&amp;Spread</translation>
    </message>
    <message>
        <source>&amp;Ошибка от N</source>
        <translation>&amp;Error against N</translation>
    </message>
    <message>
        <source>&amp;Накрытие</source>
        <translation>&amp;Coverage</translation>
    </message>
    <message>
        <source>&amp;Итоги по N</source>
        <translation>&amp;Summary by N</translation>
    </message>
    <message>
        <source>Повто&amp;ры</source>
        <translation>&amp;Repetitions</translation>
    </message>
    <message>
        <source>Итог и интервалы повторов</source>
        <translation>Summary and the repetitions&apos; intervals</translation>
    </message>
    <message>
        <source>Графики, таблицы и итог</source>
        <translation>Plots, tables and summary</translation>
    </message>
    <message>
        <source>Повторы сделаны; считаются правила…</source>
        <translation>Repetitions done; computing the rules…</translation>
    </message>
    <message>
        <source>сделан %1 из %2 повтора</source>
        <translation>%1 of %2 repetitions done</translation>
    </message>
    <message>
        <source>сделан %1 из %2 повторов</source>
        <translation>%1 of %2 repetitions done</translation>
    </message>
    <message>
        <source>сделано %1 из %2 повтора</source>
        <translation>%1 of %2 repetitions done</translation>
    </message>
    <message>
        <source>сделано %1 из %2 повторов</source>
        <translation>%1 of %2 repetitions done</translation>
    </message>
    <message>
        <source>При %1, метод среднего: %2</source>
        <translation>At %1, mean-value method: %2</translation>
    </message>
    <message>
        <source>При %1, другие методы: %2</source>
        <translation>At %1, other methods: %2</translation>
    </message>
    <message>
        <source>Ср.-кв. ошибка:
%1</source>
        <translation>RMS error:
%1</translation>
    </message>
    <message>
        <source>, в %1 раза больше, чем у метода среднего</source>
        <translation>, %1 times that of the mean-value method</translation>
    </message>
    <message>
        <source>, в %1 раз больше, чем у метода среднего</source>
        <translation>, %1 times that of the mean-value method</translation>
    </message>
    <message>
        <source>, в %1 раза меньше, чем у метода среднего</source>
        <translation>, %1 times smaller than that of the mean-value method</translation>
    </message>
    <message>
        <source>, в %1 раз меньше, чем у метода среднего</source>
        <translation>, %1 times smaller than that of the mean-value method</translation>
    </message>
    <message>
        <source>Другие методы при N&#xa0;=&#xa0;%1, среднеквадратичная ошибка: %2.</source>
        <translation>Other methods at N&#xa0;=&#xa0;%1, RMS error: %2.</translation>
    </message>
    <message>
        <source>Обозначения: %1</source>
        <translation>Key: %1</translation>
    </message>
    <message>
        <source>Разброс оценок</source>
        <translation>Spread of the estimates</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N</source>
        <translation>Error against N</translation>
    </message>
    <message>
        <source>Доля накрытий</source>
        <translation>Share of intervals that cover</translation>
    </message>
    <message>
        <source>%1 из %2 повтора</source>
        <translation>%1 of %2 repetitions</translation>
    </message>
    <message>
        <source>%1 из %2 повторов</source>
        <translation>%1 of %2 repetitions</translation>
    </message>
    <message>
        <source>N&#xa0;=&#xa0;%1: %2 из %3 повтора</source>
        <translation>N&#xa0;=&#xa0;%1: %2 of %3 repetitions</translation>
    </message>
    <message>
        <source>N&#xa0;=&#xa0;%1: %2 из %3 повторов</source>
        <translation>N&#xa0;=&#xa0;%1: %2 of %3 repetitions</translation>
    </message>
    <message>
        <source> (пока %1)</source>
        <translation> (so far %1)</translation>
    </message>
    <message>
        <source>Эксперимент идёт, показана сделанная часть: %1.</source>
        <translation>The experiment is running; what is done so far is shown: %1.</translation>
    </message>
    <message>
        <source>Интер&amp;валы</source>
        <translation>Inter&amp;vals</translation>
    </message>
</context>
<context>
    <name>terminal</name>
    <message>
        <source>the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>differs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not checkable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>answer: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none, the integral diverges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard error: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95 % interval: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, which continued the previous sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pole: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reference: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row %1 (line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> (to the %n significant digit(s) the history saved)</source>
        <translation>
            <numerusform> (to the %n significant digit the history saved)</numerusform>
            <numerusform> (to the %n significant digits the history saved)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 rows: %2 the same, %3 different, %4 not checkable
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quote that does not end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no box is named &quot;%1&quot;; the boxes are %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press once with the texts NAME=TEXT given as arguments, as the window&apos;s button would, and print the answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press once for every line of standard input, each line holding NAME=TEXT words (and seed=S); the arguments&apos; texts stand for the boxes a line does not name. A line longer than 65536 bytes is refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press every row of a history the window saved as CSV again, with its seed and inputs, and print whether each gives the same answer. The typed texts are read with the separators the history was saved with. The file is read a row at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seed the random values with &lt;seed&gt; (0 to 4294967295) as a fresh sequence, instead of from the millisecond tick as the window does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print as text (the default), tsv or json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print beside the answer: standard-error, interval, seed, pole, reference (the integral&apos;s exact value, or why there is none), or all; a comma-separated list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read and write numbers with &lt;char&gt; as the decimal separator instead of the locale&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>char</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take &lt;char&gt; as the thousands separator instead of the locale&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Exit status:
  0    every press answered, or every row of the history checked the same
  1    a press ended with the error its window would have reported
  2    the command line, a line of standard input or the history file is wrong
  3    a row of the history gave another answer, or could not be pressed again
  4    standard output could not be written (a full disk, a closed descriptor)
  5    the history holds a header and no rows: there was nothing to check
  130  interrupted by Ctrl+C
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <comment>before the last keyword of a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The estimate was not computed: the function box must hold %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the press ended with an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: line %2: longer than %3 bytes, more than any press can use: not pressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot read the standard input: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved %1, pressed again it ends with the error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (was the history saved under another locale? See --decimal-separator)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved %1, pressed again %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (exactly %1 and %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a no-break space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its seed &quot;%1&quot; is no seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its tick %1 equalled the complement of the seed before it, so the press went on with the previous sequence: the seed alone does not give its random values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its estimate &quot;%1&quot; is no number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no history of %2: it has no column &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: from row %2 on, the typed texts are read with the decimal separator %3 and the thousands separator %4, as the numbers saved beside them show the history was saved (--decimal-separator and --thousands-separator say otherwise)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 holds a header and no rows: there was nothing to check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is more than one character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is part of a number&apos;s own writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>thousands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be the %2 separator: %3; give one character that is no digit, sign or exponent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no format: give text, tsv or json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of standard-error, interval, seed, pole, reference or all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is an option of the window, which the terminal form does not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; did you mean %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the texts of the boxes are pressed with an option; did you mean --press %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimates an integral by the Monte Carlo method exactly as the window&apos;s button does, from the terminal and with no display. The boxes are named as in the window&apos;s history (%1). A box not named is empty, as in a window just opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAME=TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text of an input box, e.g. A=0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[NAME=TEXT…]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no seed: give 0 to 4294967295</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check presses the history&apos;s rows alone, each with its own seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot write the standard output: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press once with the texts NAME=TEXT, then repeat the press as the window&apos;s experiment tab does: --repetitions times at each count of --ladder, each repetition with its own seed derived from --seed, beside the hit-or-miss, stratified and antithetic methods; print the tab&apos;s readout (or tsv, json).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --experiment: repeat &lt;M&gt; times at each count (default 200).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --experiment: the counts N to repeat at, separated by &quot;;&quot; (default: the decades below the press&apos;s N, then N).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --experiment: write every repetition to &lt;file&gt; as the experiment tab&apos;s CSV does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to press: give --press with NAME=TEXT, --stdin, --check or --experiment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en</source>
        <comment>language of the terminal&apos;s texts: en or ru</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the ladder is no whole number; separate the counts with &quot;;&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the ladder: N must be at least 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the ladder: N is at most 2147483647</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the ladder holds no count: give e.g. &quot;10;100;1000&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the ladder holds more than %1 counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; repetitions: give 1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the function matched none of the list: there is nothing to repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: N of the press is below 1: give --ladder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot write %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
