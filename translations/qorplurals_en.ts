<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English's own plural forms of the texts written with %n: one form for one, another for any
     other count. Only those texts are here; every other English text is the code's own. -->
<TS version="2.1" language="en">
<context>
    <name>KeptStreams</name>
    <message numerus="yes">
        <source>%n more video stream(s) were left out</source>
        <translation>
            <numerusform>the second video stream was left out</numerusform>
            <numerusform>%n more video streams were left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n data stream(s) (timecode, GPS) were left out</source>
        <translation>
            <numerusform>%n data stream (timecode, GPS) was left out</numerusform>
            <numerusform>%n data streams (timecode, GPS) were left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attached file(s) were left out</source>
        <translation>
            <numerusform>%n attached file was left out</numerusform>
            <numerusform>%n attached files were left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qor::Jobs</name>
    <message numerus="yes">
        <source>silence for %n clips without sound</source>
        <translation>
            <numerusform>silence for %n clip without sound</numerusform>
            <numerusform>silence for %n clips without sound</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>a black picture for %n clips without one</source>
        <translation>
            <numerusform>a black picture for %n clip without one</numerusform>
            <numerusform>a black picture for %n clips without one</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qor::Queue</name>
    <message numerus="yes">
        <source>%n clips into %1</source>
        <translation>
            <numerusform>%n clip into %1</numerusform>
            <numerusform>%n clips into %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Joins %n clips: %1.</source>
        <translation>
            <numerusform>Joins %n clip: %1.</numerusform>
            <numerusform>Joins %n clips: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qor::QueueHost</name>
    <message numerus="yes">
        <source>%n of the queue&apos;s destinations already exist:</source>
        <translation>
            <numerusform>%n of the queue&apos;s destinations already exists:</numerusform>
            <numerusform>%n of the queue&apos;s destinations already exist:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The queue of the last session has %n items, %1 of them not finished. Take it up again?</source>
        <translation>
            <numerusform>The queue of the last session has %n item, %1 of them not finished. Take it up again?</numerusform>
            <numerusform>The queue of the last session has %n items, %1 of them not finished. Take it up again?</numerusform>
        </translation>
    </message>
</context>
</TS>
