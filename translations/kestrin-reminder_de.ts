<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Reminder</name>
    <message>
        <source>kestrin-editor was found neither beside this program nor on PATH</source>
        <translation>kestrin-editor wurde weder neben diesem Programm noch im PATH gefunden</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the documents folder is not known, so the data file cannot be found.</source>
        <translation>der Ordner „Dokumente“ ist nicht bekannt, daher kann die Datendatei nicht gefunden werden.</translation>
    </message>
    <message>
        <source>neither a display nor a session bus; the start-up reminder goes to standard output and the program ends</source>
        <translation>weder eine Anzeige noch ein Sitzungsbus; die Erinnerung beim Start geht an die Standardausgabe, und das Programm endet</translation>
    </message>
    <message>
        <source>no private runtime folder for its lock: %1</source>
        <translation>kein privater Laufzeitordner für die Sperrdatei: %1</translation>
    </message>
    <message>
        <source>the lock file %1 cannot be used: %2</source>
        <translation>die Sperrdatei %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Open Kestrin Editor</source>
        <translation>Kestrin Editor öffnen</translation>
    </message>
    <message>
        <source>Not today</source>
        <translation>Heute nicht mehr</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Show all...</source>
        <translation>Alle zeigen...</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the settings window needs a display</source>
        <translation>das Einstellungsfenster braucht eine Anzeige</translation>
    </message>
</context>
<context>
    <name>ReminderCommandLine</name>
    <message>
        <source>Reminds of the events of Kestrin Editor&apos;s list that come up within the days of
warning: at login, by the setting &quot;Show On Startup&quot;, and while the user is idle,
by &quot;Show When Idle&quot; (both in the editor&apos;s configure dialog). Runs once per session,
started by the desktop&apos;s autostart entry; it only reads the editor&apos;s files.</source>
        <translation>Erinnert an die Ereignisse der Liste von Kestrin Editor, die innerhalb der Tage
Vorwarnung anstehen: bei der Anmeldung nach der Einstellung „Beim Start zeigen“
und im Leerlauf nach „Im Leerlauf zeigen“ (beide im Einstellungsdialog des
Editors). Läuft einmal je Sitzung, gestartet vom Autostart-Eintrag des Desktops;
liest die Dateien des Editors nur.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zeigt diese Hilfe und endet.</translation>
    </message>
    <message>
        <source>Shows the version and ends.</source>
        <translation>Zeigt die Version und endet.</translation>
    </message>
    <message>
        <source>Shows the start-up reminder once, by &quot;Show On Startup&quot; but never passing it over for &quot;Never&quot;, and ends. With neither a display nor a session bus, prints its lines.</source>
        <translation>Zeigt die Erinnerung beim Start einmal, nach „Beim Start zeigen“, aber auch bei „Beim Start nie zeigen“, und endet. Ohne Anzeige und ohne Sitzungsbus gibt sie ihre Zeilen aus.</translation>
    </message>
    <message>
        <source>How long the user gives no input before a reminder while idle: N minutes, a fraction allowed (default 5).</source>
        <translation>Wie lange keine Eingabe kommt, bevor im Leerlauf erinnert wird: N Minuten, auch als Bruchteil (Vorgabe 5).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>--idle-minutes takes a number of minutes above 0 and at most %1, not &apos;%2&apos;.</source>
        <translation>--idle-minutes nimmt eine Zahl von Minuten über 0 und höchstens %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Opens the reminder&apos;s settings: a time of day, the snooze, the sound and the start at login.</source>
        <translation>Öffnet die Einstellungen der Erinnerung: eine Tageszeit, das Schlummern, den Ton und den Start bei der Anmeldung.</translation>
    </message>
    <message>
        <source>Starts the reminder at login (on) or not (off), for this user, and ends.</source>
        <translation>Startet die Erinnerung bei der Anmeldung (on) oder nicht (off), für diesen Benutzer, und endet.</translation>
    </message>
    <message>
        <source>--autostart takes on or off, not &apos;%1&apos;.</source>
        <translation>--autostart nimmt on oder off, nicht „%1“.</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>Coming up</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Nothing comes up today or tomorrow.</source>
        <translation>Heute und morgen steht nichts an.</translation>
    </message>
    <message numerus="yes">
        <source>Nothing comes up in the next %n days.</source>
        <translation>
            <numerusform>Am nächsten Tag steht nichts an.</numerusform>
            <numerusform>In den nächsten %n Tagen steht nichts an.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiteres</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: due today</source>
        <translation>%1: heute fällig</translation>
    </message>
    <message>
        <source>%1: %2 today</source>
        <translation>%1: heute %2</translation>
    </message>
    <message>
        <source>%1 due tomorrow (%2)</source>
        <translation>%1 ist morgen fällig (%2)</translation>
    </message>
    <message>
        <source>%1 turns %2 tomorrow (%3)</source>
        <translation>%1 wird morgen %2 (%3)</translation>
    </message>
    <message numerus="yes">
        <source>%1 due in %n days (%2)</source>
        <translation>
            <numerusform>%1 ist in %n Tag fällig (%2)</numerusform>
            <numerusform>%1 ist in %n Tagen fällig (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 turns %2 in %n days (%3)</source>
        <translation>
            <numerusform>%1 wird in %n Tag %2 (%3)</numerusform>
            <numerusform>%1 wird in %n Tagen %2 (%3)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrin::ReminderDisplay</name>
    <message>
        <source>no notification server (%1); showing a window instead</source>
        <translation>kein Benachrichtigungsdienst (%1); stattdessen ein Fenster</translation>
    </message>
</context>
<context>
    <name>kestrin::ReminderService</name>
    <message>
        <source>the data file %1 could not be read: %2</source>
        <translation>die Datendatei %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the session does not say how long the user has been idle; reminders while idle are off</source>
        <translation>die Sitzung sagt nicht, wie lange keine Eingabe kam; Erinnerungen im Leerlauf sind aus</translation>
    </message>
</context>
<context>
    <name>kestrin::ReminderWindow</name>
    <message>
        <source>Kestrin Reminder</source>
        <translation>Kestrin Reminder</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kestrin::SettingsWindow</name>
    <message>
        <source>Remind every day at this &amp;time:</source>
        <translation>Jeden Tag zu dieser &amp;Zeit erinnern:</translation>
    </message>
    <message>
        <source>Play a &amp;sound for today&apos;s events</source>
        <translation>Für heutige Ereignisse einen &amp;Ton spielen</translation>
    </message>
    <message>
        <source>Start at &amp;login</source>
        <translation>Bei der &amp;Anmeldung starten</translation>
    </message>
    <message>
        <source>Reminder Settings</source>
        <translation>Erinnerungseinstellungen</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>&quot;Remind me later&quot; &amp;waits:</source>
        <translation>„Später erinnern“ &amp;wartet:</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
