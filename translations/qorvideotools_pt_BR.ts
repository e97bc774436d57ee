<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>qor::WaveformView</name>
    <message>
        <source>Drag across a stretch that holds only the noise.</source>
        <translation>Arraste sobre um trecho que tenha só o ruído.</translation>
    </message>
    <message>
        <source>Reading the sound… %1%</source>
        <translation>Lendo o som… %1%</translation>
    </message>
    <message>
        <source>Reading the sound…</source>
        <translation>Lendo o som…</translation>
    </message>
    <message>
        <source>This file has no sound.</source>
        <translation>Este arquivo não tem som.</translation>
    </message>
</context>
</TS>
