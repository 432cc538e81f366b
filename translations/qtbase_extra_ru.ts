<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Qt's own texts that its Russian translation (qtbase_ru) lacks: the
     kinds of the file dialog's "Type" column, whose context Qt 6 renamed.
     Kept by hand: no source of ours holds them, and lupdate never runs on
     this file. -->
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
    <context>
        <name>QAbstractFileIconProvider</name>
        <message>
            <source>Folder</source>
            <translation>Папка</translation>
        </message>
        <message>
            <source>Drive</source>
            <translation>Диск</translation>
        </message>
        <message>
            <source>File</source>
            <translation>Файл</translation>
        </message>
        <message>
            <source>%1 File</source>
            <translation>Файл %1</translation>
        </message>
    </context>
</TS>
