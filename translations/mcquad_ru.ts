<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>ExperimentCharts</name>
    <message>
        <source>наш: попадание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наш: расслоенная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наш: антитетич.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>дальше — погрешность округления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; среднеквадратичные ошибки других методов при %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>накрыл %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>накрыли %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95-процентные интервалы: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервалы повторов: интеграл расходится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервалы повторов: точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервалы повторов: ни одного интервала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>повтор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>накрыл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не накрыл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервалы повторов: ни одного интервала, который можно проверить.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95-процентные интервалы первых повторов при %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Не накрыли точное значение повторы № %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервалы повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>попадание в прямоугольник (наш метод)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>расслоенная выборка (наш метод)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>антитетические пары (наш метод)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gui</name>
    <message>
        <source>
Оценка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вычисление…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ход вычисления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График и сходимость…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Осталось около %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ru</source>
        <comment>language of the window&apos;s texts: ru or en</comment>
        <translation>ru</translation>
    </message>
</context>
<context>
    <name>plots</name>
    <message>
        <source>n — число случайных точек (логарифмическая шкала)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сходимость оценки: интеграл расходится, оценка смысла не имеет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сходимость оценки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>оценка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95-процентный доверительный интервал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>оценка при n</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>при n&#xa0;=&#xa0;N: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точное значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оценка по мере роста n до %1 в полосе 95-процентного доверительного интервала; при n&#xa0;=&#xa0;N оценка %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, точное значение %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка оценки: интеграл расходится, точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка оценки в двойном логарифмическом масштабе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|ошибка|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наклон −½: ошибка ∝ 1/√n</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стандартная ошибка σₙ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|оценка − точное значение|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>фактической ошибки нет: точное значение не найдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>фактическая ошибка: точное значение вычисляется…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стандартная ошибка по мере роста n до %1 в двойном логарифмическом масштабе, с направляющей наклона −½</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; фактическая ошибка при n&#xa0;=&#xa0;N %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Точное значение вычисляется…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики и история</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>История</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итог последнего вычисления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Точное значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оценка рядом с точным значением интеграла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить графики в файлы PNG или SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>История вычислений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить историю в файл CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить выбранное вычисление с тем же зерном</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить с зерном…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить выбранное вычисление с зерном, которое вы введёте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить историю</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить историю вычислений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить с зерном</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить с тем же зерном</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить нельзя: продолжение предыдущей последовательности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ещё ничего не вычислено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>график.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить историю</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>история.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N, логарифмическая шкала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разброс оценок при </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: интеграл расходится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разброс оценок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: ни одной оценки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>оценка интеграла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>число повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>оценки: %1 из %2 показаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>оценки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нормальная плотность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>медиана </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разброс оценок: эксперимента нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: оценок нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Гистограмма %1 оценок при %2: медиана %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; поверх неё нормальная плотность около точного значения со средней стандартной ошибкой %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, квартили %1 и %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; интеграл расходится, точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; далеко от квартилей и не показаны: %1 меньше, %2 больше</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N, двойной логарифмический масштаб</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Межквартильный размах в зависимости от N: интеграл расходится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разброс оценок в зависимости от N: точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (0 при N&#xa0;=&#xa0;%1 не показан)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N: нечего показать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>разброс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>наклон −½</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ср.-кв. ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>размах квартилей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ст. откл. оценок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ср. станд. ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N: нечего показать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Среднеквадратичная ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Межквартильный размах оценок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стандартное отклонение оценок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> при </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> в двойном логарифмическом масштабе, с направляющей наклона −½</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: интеграл расходится, и размах не сужается по закону 1/√N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> и средней стандартной ошибкой: точного значения нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> и средней стандартной ошибкой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; ошибки правил при </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий: интеграл расходится, накрывать нечего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий: точного значения нет, накрытие не оценить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий: ни одного интервала, который можно проверить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля 95-процентных интервалов, накрывших точное значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>доля накрытий, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>интервал доли (Клоппер — Пирсон)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>доля накрытий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий: интеграл расходится, накрывать нечего.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий: точного значения нет, накрытие не оценить.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 при %2 (интервал %3–%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий: ни одного интервала, который можно проверить.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля 95-процентных интервалов, накрывших точное значение, с её собственным 95-процентным интервалом и линией 95</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>осталось ≈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число повторов M при каждом N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значения N через точку с запятой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Числа случайных величин, при которых повторяется вычисление, через «; »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Из него выводятся зёрна всех повторов: то же зерно даёт тот же эксперимент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить эксперимент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить эксперимент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Повторов M:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Значения N:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>З&amp;ерно:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ход эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оставшееся время</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Состояние эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итог эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Что видно на сравнении с правилами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итоги при каждом N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N для гистограммы и таблицы повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторы при выбранном N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter повторяет выбранный повтор в главном окне</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить выбранный повтор в главном окне с тем же зерном</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить все повторы в файл CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить графики…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить графики эксперимента в файлы PNG или SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент повторяет вычисление главного окна много раз с разными зёрнами. Сначала введите данные в главном окне и нажмите «Вычислить».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По данным последнего вычисления: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сначала вычислите интеграл в главном окне.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент идёт…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменяется…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент не удалось провести: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> из </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Среднее
оценок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Среднеквадратичная
ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Средняя стандартная
ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Накрытие 95&#xa0;%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>да</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стандартная
ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервал
накрыл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>эксперимент ещё не проведён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить повторы эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>эксперимент.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить графики эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>эксперимент.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подынтегральная функция и случайные точки: интеграл расходится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод среднего значения: площадь прямоугольника высоты среднего значения f(x) — оценка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>площадь f &gt; 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>площадь f &lt; 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>среднее значение f(x) = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>полюс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подынтегральная функция от %1 до %2 и %3 %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 %2, первый при x&#xa0;≈&#xa0;%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; прямоугольник высоты среднего значения f(x), %1, имеет площадь, равную оценке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть историю прошлого запуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить историю прошлого запуска в файл CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить историю прошлого запуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить историю прошлого запуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить %1.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось удалить историю прошлого запуска.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>около</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По оценке, эксперимент займёт %1. Запустить его?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идущий эксперимент можно отменить кнопкой «Отменить»; сделанные повторы останутся.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не запускать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (записаны лишь %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (ни один из %1 файлов не записан)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«имя%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имя (файлы %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить графики.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>продолжение предыдущей последовательности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Время</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стандартная ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фактическая ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, прошлый запуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>отменено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не вычислена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>интеграл расходится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет: расходится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не найдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Это зерно совпало с дополнением прежнего, и генератор продолжил прежнюю последовательность: повторить эту оценку по зерну нельзя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет изображения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>изображение не закодировалось</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>рисунок не в формате SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет &lt;svg&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>рисунок неполон (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл «%1» уже есть. Заменить его?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы «%1» уже есть. Заменить их?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>» и «</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно: целое число от 0 до 4&#xa0;294&#xa0;967&#xa0;295</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно — целое число от 0 до 4&#xa0;294&#xa0;967&#xa0;295.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График и сходимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Время счёта, мс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>История прошлого запуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интеграл расходится: точного значения нет, поэтому ошибку оценки не от чего отсчитать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График подынтегральной функции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График сходимости</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График ошибки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ru</source>
        <comment>language of the window&apos;s texts: ru or en</comment>
        <translation>ru</translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Соболь (квази-МК): среднее f в первых N точках одномерной последовательности Соболя, без перемешивания, начиная с 1/2 (точка 0 пропущена), умноженное на B&#xa0;−&#xa0;A</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>History of the last run: %n press(es)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Выборки по шагам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Один шаг: следующие выборки, затем пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Медленнее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Медленнее: меньше выборок за кадр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрее: больше выборок за кадр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В конец</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В конец: все выборки сразу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Где показ по шагам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n&#xa0;=&#xa0;%1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n&#xa0;=&#xa0;%1 из %2, оценка %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>каждая %1-я выборка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❚❚ Пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▶ По шагам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пауза: остановить показ выборок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По шагам: показать выборки вычисления по порядку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выборок за кадр: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнить с предыдущим</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать серым под текущим вычислением кривую, прямоугольник и сходимость предыдущего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>предыдущее: %1, текущее: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показаны %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>прямоугольники ширины (B − A)/N: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>случайные точки: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>плотность точек вдоль x: %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>плотность точек вдоль x: все %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, из них на графике %1, под осью полоса плотности всех</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Как показать случайные точки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выборка:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Точки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Каждая случайная точка — отрезок от оси x до f(xᵢ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прямоугольники</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Случайные прямоугольники: каждая точка — прямоугольник ширины (B − A)/N и высоты f(xᵢ); сумма их площадей и есть оценка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать или скрыть ползунки параметров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>зерно закреплено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Каждый шаг ползунка считается с зерном последнего вычисления: видно влияние параметра, а не случая</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ползунок %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N от 1 до 10⁷, по логарифмической шкале</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 от</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 до</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Левый конец ползунка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правый конец ползунка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ответ: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите пределы и нажмите «Вычислить» в главном окне (или сдвиньте ползунок)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plots::ExperimentTab</name>
    <message>
        <source>Гистограмма, интервалы и повторы при &amp;N =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интервалы повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ru</source>
        <comment>the glossary&apos;s language: ru or en</comment>
        <translation type="unfinished">ru</translation>
    </message>
    <message>
        <source>Термины</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Термины:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики и таблицы эксперимента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Разброс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ошибка от N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Накрытие</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Итоги по N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повто&amp;ры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итог и интервалы повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики, таблицы и итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторы сделаны; считаются правила…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сделан %1 из %2 повтора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сделан %1 из %2 повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сделано %1 из %2 повтора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сделано %1 из %2 повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При %1, метод среднего: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При %1, другие методы: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ср.-кв. ошибка:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, в %1 раза больше, чем у метода среднего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, в %1 раз больше, чем у метода среднего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, в %1 раза меньше, чем у метода среднего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, в %1 раз меньше, чем у метода среднего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Другие методы при N&#xa0;=&#xa0;%1, среднеквадратичная ошибка: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обозначения: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разброс оценок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка в зависимости от N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля накрытий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 из %2 повтора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 из %2 повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&#xa0;=&#xa0;%1: %2 из %3 повтора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&#xa0;=&#xa0;%1: %2 из %3 повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (пока %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент идёт, показана сделанная часть: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интер&amp;валы</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>terminal</name>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>same</source>
        <translation>совпадает</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>отличается</translation>
    </message>
    <message>
        <source>not checkable</source>
        <translation>проверить нельзя</translation>
    </message>
    <message>
        <source>line: %1</source>
        <translation>строка: %1</translation>
    </message>
    <message>
        <source>answer: </source>
        <translation>ответ: </translation>
    </message>
    <message>
        <source>none, the integral diverges</source>
        <translation>нет, интеграл расходится</translation>
    </message>
    <message>
        <source>standard error: </source>
        <translation>стандартная ошибка: </translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестна</translation>
    </message>
    <message>
        <source>95 % interval: </source>
        <translation>95&#xa0;% интервал: </translation>
    </message>
    <message>
        <source>seed: %1</source>
        <translation>зерно: %1</translation>
    </message>
    <message>
        <source>, which continued the previous sequence</source>
        <translation>, продолжившее предыдущую последовательность</translation>
    </message>
    <message>
        <source>pole: </source>
        <translation>полюс: </translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>reference: </source>
        <translation>точное значение: </translation>
    </message>
    <message>
        <source>row %1 (line %2</source>
        <translation>строка %1 (строка файла %2</translation>
    </message>
    <message numerus="yes">
        <source> (to the %n significant digit(s) the history saved)</source>
        <translation>
            <numerusform> (до %n значащей цифры, сохранённой в истории)</numerusform>
            <numerusform> (до %n значащих цифр, сохранённых в истории)</numerusform>
            <numerusform> (до %n значащих цифр, сохранённых в истории)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 rows: %2 the same, %3 different, %4 not checkable
</source>
        <translation>строк: %1; совпали: %2, отличаются: %3, проверить нельзя: %4
</translation>
    </message>
    <message>
        <source>a quote that does not end</source>
        <translation>кавычка не закрыта</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>no box is named &quot;%1&quot;; the boxes are %2</source>
        <translation>нет поля с именем «%1»; поля: %2</translation>
    </message>
    <message>
        <source>Press once with the texts NAME=TEXT given as arguments, as the window&apos;s button would, and print the answer.</source>
        <translation>Вычислить один раз с текстами ИМЯ=ТЕКСТ из аргументов, как это сделала бы кнопка окна, и напечатать ответ.</translation>
    </message>
    <message>
        <source>Press once for every line of standard input, each line holding NAME=TEXT words (and seed=S); the arguments&apos; texts stand for the boxes a line does not name. A line longer than 65536 bytes is refused.</source>
        <translation>Вычислить по каждой строке стандартного ввода; строка состоит из слов ИМЯ=ТЕКСТ (и seed=S), а поля, которых строка не называет, берут тексты из аргументов. Строка длиннее 65536 байт отклоняется.</translation>
    </message>
    <message>
        <source>Press every row of a history the window saved as CSV again, with its seed and inputs, and print whether each gives the same answer. The typed texts are read with the separators the history was saved with. The file is read a row at a time.</source>
        <translation>Повторить каждую строку истории, сохранённой окном в CSV, с её зерном и входными данными и сообщить, даёт ли она тот же ответ. Набранные тексты читаются с теми разделителями, с которыми история была сохранена. Файл читается по строке.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>Seed the random values with &lt;seed&gt; (0 to 4294967295) as a fresh sequence, instead of from the millisecond tick as the window does.</source>
        <translation>Начать случайные числа с зерна &lt;зерно&gt; (от 0 до 4&#xa0;294&#xa0;967&#xa0;295) как новую последовательность, а не от счётчика миллисекунд, как в окне.</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>зерно</translation>
    </message>
    <message>
        <source>Print as text (the default), tsv or json.</source>
        <translation>Печатать текстом (по умолчанию), в tsv или в json.</translation>
    </message>
    <message>
        <source>format</source>
        <translation>вид</translation>
    </message>
    <message>
        <source>Print beside the answer: standard-error, interval, seed, pole, reference (the integral&apos;s exact value, or why there is none), or all; a comma-separated list.</source>
        <translation>Что напечатать рядом с ответом: standard-error (стандартная ошибка), interval (интервал), seed (зерно), pole (полюс), reference (точное значение интеграла или почему его нет) или all (всё); через запятую.</translation>
    </message>
    <message>
        <source>fields</source>
        <translation>поля</translation>
    </message>
    <message>
        <source>Read and write numbers with &lt;char&gt; as the decimal separator instead of the locale&apos;s.</source>
        <translation>Читать и писать числа с десятичным разделителем &lt;символ&gt; вместо разделителя локали.</translation>
    </message>
    <message>
        <source>char</source>
        <translation>символ</translation>
    </message>
    <message>
        <source>Take &lt;char&gt; as the thousands separator instead of the locale&apos;s.</source>
        <translation>Считать &lt;символ&gt; разделителем разрядов вместо разделителя локали.</translation>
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
        <translation>
Код возврата:
  0    все вычисления дали ответ, или все строки истории совпали
  1    вычисление закончилось ошибкой, о которой сообщило бы окно
  2    неверна командная строка, строка стандартного ввода или файл истории
  3    строка истории дала другой ответ или не может быть вычислена снова
  4    стандартный вывод не удалось записать (диск заполнен, дескриптор закрыт)
  5    в истории только заголовок и нет строк: проверять нечего
  130  прервано по Ctrl+C
</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.</source>
        <translation>%1: %2
Подробнее: «%1 --help».</translation>
    </message>
    <message>
        <source> or </source>
        <comment>before the last keyword of a list</comment>
        <translation> или </translation>
    </message>
    <message>
        <source>The estimate was not computed: the function box must hold %1.</source>
        <translation>Оценка не вычислена: в поле функции нужно ввести %1.</translation>
    </message>
    <message>
        <source>the press ended with an error</source>
        <translation>вычисление закончилось ошибкой</translation>
    </message>
    <message>
        <source>%1: line %2: longer than %3 bytes, more than any press can use: not pressed</source>
        <translation>%1: строка %2: длиннее %3 байт, больше, чем нужно любому вычислению: не вычислена</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no seed</source>
        <translation>«%1» — не зерно</translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation>%1: строка %2: %3</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>%1: cannot read the standard input: %2</source>
        <translation>%1: не удаётся прочитать стандартный ввод: %2</translation>
    </message>
    <message>
        <source>saved %1, pressed again it ends with the error: %2</source>
        <translation>сохранено %1, повторное вычисление заканчивается ошибкой: %2</translation>
    </message>
    <message>
        <source> (was the history saved under another locale? See --decimal-separator)</source>
        <translation> (история сохранена в другой локали? См. --decimal-separator)</translation>
    </message>
    <message>
        <source>saved %1, pressed again %2</source>
        <translation>сохранено %1, повторно получено %2</translation>
    </message>
    <message>
        <source> (exactly %1 and %2)</source>
        <translation> (точно %1 и %2)</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>пробел</translation>
    </message>
    <message>
        <source>a no-break space</source>
        <translation>неразрывный пробел</translation>
    </message>
    <message>
        <source>its seed &quot;%1&quot; is no seed</source>
        <translation>её зерно «%1» — не зерно</translation>
    </message>
    <message>
        <source>its tick %1 equalled the complement of the seed before it, so the press went on with the previous sequence: the seed alone does not give its random values</source>
        <translation>её отсчёт часов %1 совпал с дополнением предыдущего зерна, и вычисление продолжило прежнюю последовательность: одно зерно не даёт её случайных значений</translation>
    </message>
    <message>
        <source>its estimate &quot;%1&quot; is no number</source>
        <translation>её оценка «%1» — не число</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation>%1: файл пуст</translation>
    </message>
    <message>
        <source>%1 is no history of %2: it has no column &quot;%3&quot;</source>
        <translation>%1 — не история %2: в нём нет столбца «%3»</translation>
    </message>
    <message>
        <source>%1: from row %2 on, the typed texts are read with the decimal separator %3 and the thousands separator %4, as the numbers saved beside them show the history was saved (--decimal-separator and --thousands-separator say otherwise)</source>
        <translation>%1: начиная со строки %2 набранные тексты читаются с десятичным разделителем %3 и разделителем разрядов %4 — с ними, как показывают сохранённые рядом числа, история была сохранена (--decimal-separator и --thousands-separator задают другие)</translation>
    </message>
    <message>
        <source>%1: %2 holds a header and no rows: there was nothing to check</source>
        <translation>%1: в %2 только заголовок и нет строк: проверять нечего</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>он пуст</translation>
    </message>
    <message>
        <source>it is more than one character</source>
        <translation>в нём больше одного символа</translation>
    </message>
    <message>
        <source>it is a digit</source>
        <translation>это цифра</translation>
    </message>
    <message>
        <source>it is part of a number&apos;s own writing</source>
        <translation>это часть записи самого числа</translation>
    </message>
    <message>
        <source>it is a control character</source>
        <translation>это управляющий символ</translation>
    </message>
    <message>
        <source>decimal</source>
        <translation>десятичным разделителем</translation>
    </message>
    <message>
        <source>thousands</source>
        <translation>разделителем разрядов</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be the %2 separator: %3; give one character that is no digit, sign or exponent</source>
        <translation>«%1» не может быть %2: %3; нужен один символ — не цифра, не знак и не буква порядка</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no format: give text, tsv or json</source>
        <translation>«%1» — не вид вывода: нужен text, tsv или json</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of standard-error, interval, seed, pole, reference or all</source>
        <translation>«%1» — не список из standard-error, interval, seed, pole, reference или all</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is an option of the window, which the terminal form does not open</source>
        <translation>%1 — параметр окна, а терминальная форма окна не открывает</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; did you mean %2?</source>
        <translation>неизвестный параметр %1; может быть, имелся в виду %2?</translation>
    </message>
    <message>
        <source>%1: the texts of the boxes are pressed with an option; did you mean --press %1?</source>
        <translation>%1: тексты полей вычисляются с параметром; может быть, имелось в виду --press %1?</translation>
    </message>
    <message>
        <source>Estimates an integral by the Monte Carlo method exactly as the window&apos;s button does, from the terminal and with no display. The boxes are named as in the window&apos;s history (%1). A box not named is empty, as in a window just opened.</source>
        <translation>Оценивает интеграл методом Монте-Карло в точности так, как кнопка окна, — из терминала и без дисплея. Поля называются как в истории окна (%1). Неназванное поле пусто, как в только что открытом окне.</translation>
    </message>
    <message>
        <source>NAME=TEXT</source>
        <translation>ИМЯ=ТЕКСТ</translation>
    </message>
    <message>
        <source>The text of an input box, e.g. A=0.</source>
        <translation>Текст поля ввода, например A=0.</translation>
    </message>
    <message>
        <source>[NAME=TEXT…]</source>
        <translation>[ИМЯ=ТЕКСТ…]</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no seed: give 0 to 4294967295</source>
        <translation>«%1» — не зерно: нужно число от 0 до 4&#xa0;294&#xa0;967&#xa0;295</translation>
    </message>
    <message>
        <source>--check presses the history&apos;s rows alone, each with its own seed</source>
        <translation>--check вычисляет только строки истории, каждую с её собственным зерном</translation>
    </message>
    <message>
        <source>%1: cannot write the standard output: %2</source>
        <translation>%1: не удаётся записать стандартный вывод: %2</translation>
    </message>
    <message>
        <source>Press once with the texts NAME=TEXT, then repeat the press as the window&apos;s experiment tab does: --repetitions times at each count of --ladder, each repetition with its own seed derived from --seed, beside the hit-or-miss, stratified and antithetic methods; print the tab&apos;s readout (or tsv, json).</source>
        <translation>Вычислить один раз с текстами ИМЯ=ТЕКСТ, а затем повторить вычисление так же, как вкладка «Эксперимент»: --repetitions раз при каждом N из --ladder, каждый повтор со своим зерном, выведенным из --seed, рядом с методами попадания, расслоенной выборки и антитетических пар; напечатать итоги вкладки (или tsv, json).</translation>
    </message>
    <message>
        <source>With --experiment: repeat &lt;M&gt; times at each count (default 200).</source>
        <translation>С --experiment: повторить &lt;M&gt; раз при каждом N (по умолчанию 200).</translation>
    </message>
    <message>
        <source>With --experiment: the counts N to repeat at, separated by &quot;;&quot; (default: the decades below the press&apos;s N, then N).</source>
        <translation>С --experiment: значения N для повторов через «;» (по умолчанию степени десяти меньше N вычисления и само N).</translation>
    </message>
    <message>
        <source>counts</source>
        <translation>значения</translation>
    </message>
    <message>
        <source>With --experiment: write every repetition to &lt;file&gt; as the experiment tab&apos;s CSV does.</source>
        <translation>С --experiment: записать все повторы в &lt;файл&gt; так же, как CSV вкладки «Эксперимент».</translation>
    </message>
    <message>
        <source>nothing to press: give --press with NAME=TEXT, --stdin, --check or --experiment</source>
        <translation>нечего вычислять: нужен --press с ИМЯ=ТЕКСТ, --stdin, --check или --experiment</translation>
    </message>
    <message>
        <source>en</source>
        <comment>language of the terminal&apos;s texts: en or ru</comment>
        <translation>ru</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the ladder is no whole number; separate the counts with &quot;;&quot;</source>
        <translation>«%1» в лестнице — не целое число; разделяйте числа N знаком «;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the ladder: N must be at least 1</source>
        <translation>«%1» в лестнице: N должно быть не меньше 1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the ladder: N is at most 2147483647</source>
        <translation>«%1» в лестнице: N не больше 2147483647</translation>
    </message>
    <message>
        <source>the ladder holds no count: give e.g. &quot;10;100;1000&quot;</source>
        <translation>в лестнице нет ни одного N: задайте, например, «10;100;1000»</translation>
    </message>
    <message>
        <source>the ladder holds more than %1 counts</source>
        <translation>в лестнице больше %1 значений N</translation>
    </message>
    <message>
        <source>&quot;%1&quot; repetitions: give 1 to %2</source>
        <translation>«%1» повторов: задайте число от 1 до %2</translation>
    </message>
    <message>
        <source>%1: the function matched none of the list: there is nothing to repeat</source>
        <translation>%1: функция не совпала ни с одной из списка: повторять нечего</translation>
    </message>
    <message>
        <source>%1: N of the press is below 1: give --ladder</source>
        <translation>%1: N меньше 1: задайте --ladder</translation>
    </message>
    <message>
        <source>%1: cannot write %2: %3</source>
        <translation>%1: не удалось записать %2: %3</translation>
    </message>
</context>
</TS>
