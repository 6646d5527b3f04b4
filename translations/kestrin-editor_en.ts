<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Messages</name>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>in %n day</numerusform>
            <numerusform>in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>due in %n days</source>
        <translation>
            <numerusform>due in %n day</numerusform>
            <numerusform>due in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>turns %1 in %n days</source>
        <translation>
            <numerusform>turns %1 in %n day</numerusform>
            <numerusform>turns %1 in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events exported to %1.</source>
        <translation>
            <numerusform>%n event exported to %1.</numerusform>
            <numerusform>%n events exported to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events were left out: their dates are damaged.</source>
        <translation>
            <numerusform>%n event was left out: its date is damaged.</numerusform>
            <numerusform>%n events were left out: their dates are damaged.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cannot extract %1: %n damaged members:
%2</source>
        <translation>
            <numerusform>Cannot extract %1: %n damaged member:
%2</numerusform>
            <numerusform>Cannot extract %1: %n damaged members:
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events within %1.</source>
        <translation>
            <numerusform>%n event within %1.</numerusform>
            <numerusform>%n events within %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 has no cards now. Remove its %n events?</source>
        <translation>
            <numerusform>The address book %1 has no cards now. Remove its %n event?</numerusform>
            <numerusform>The address book %1 has no cards now. Remove its %n events?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 lost %2 of the %3 cards its events came from. Remove their %n events?</source>
        <translation>
            <numerusform>The address book %1 lost %2 of the %3 cards its events came from. Remove their %n event?</numerusform>
            <numerusform>The address book %1 lost %2 of the %3 cards its events came from. Remove their %n events?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 has no cards now: its %n events were not removed (--allow-empty removes them).</source>
        <translation>
            <numerusform>The address book %1 has no cards now: its %n event was not removed (--allow-empty removes it).</numerusform>
            <numerusform>The address book %1 has no cards now: its %n events were not removed (--allow-empty removes them).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 lost %2 of the %3 cards its events came from: their %n events were not removed (--allow-empty removes them).</source>
        <translation>
            <numerusform>The address book %1 lost %2 of the %3 cards its events came from: their %n event was not removed (--allow-empty removes it).</numerusform>
            <numerusform>The address book %1 lost %2 of the %3 cards its events came from: their %n events were not removed (--allow-empty removes them).</numerusform>
        </translation>
    </message>
</context>
</TS>
