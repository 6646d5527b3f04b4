<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Reminders</name>
    <message numerus="yes">
        <source>Nothing comes up in the next %n days.</source>
        <translation>
            <numerusform>Nothing comes up in the next %n day.</numerusform>
            <numerusform>Nothing comes up in the next %n days.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 due in %n days (%2)</source>
        <translation>
            <numerusform>%1 due in %n day (%2)</numerusform>
            <numerusform>%1 due in %n days (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 turns %2 in %n days (%3)</source>
        <translation>
            <numerusform>%1 turns %2 in %n day (%3)</numerusform>
            <numerusform>%1 turns %2 in %n days (%3)</numerusform>
        </translation>
    </message>
</context>
</TS>
