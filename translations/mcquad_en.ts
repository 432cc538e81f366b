<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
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
</context>
</TS>
