<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddressBooksForm</name>
    <message>
        <source>The address book %1 could not be read: %2.
Nothing was changed.</source>
        <translation>Das Adressbuch %1 konnte nicht gelesen werden: %2.
Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Keeps one user&apos;s list of named dates: birthdays, anniversaries and other
events, each a name and a date. The companion reminder program reads the
same files. Everything is kept in the folder Ardwell/Kestrin/ below the
documents folder (usually ~/Documents/Ardwell/Kestrin/).</source>
        <translation>Verwaltet die Liste benannter Tage eines Benutzers: Geburtstage, Jahrestage und andere
Ereignisse, jedes mit Namen und Datum. Das begleitende Erinnerungsprogramm liest
dieselben Dateien. Alles liegt im Ordner Ardwell/Kestrin/ unter dem
Dokumente-Ordner (meist ~/Documents/Ardwell/Kestrin/).</translation>
    </message>
    <message>
        <source>Opens the configure dialog at start, when the list holds at least one event, and ends the program when that dialog closes. Only this exact spelling, as the first argument, counts; any other argument is passed over.</source>
        <translation>Öffnet beim Start den Einstellungsdialog, wenn die Liste mindestens ein Ereignis enthält, und beendet das Programm, wenn dieser Dialog geschlossen wird. Nur genau diese Schreibweise als erstes Argument zählt; jedes andere Argument wird übergangen.</translation>
    </message>
    <message>
        <source>Opens the configure dialog of the reminder settings: in the editor already running on the data folder, else at start, also when the list is empty. An editor started for it ends when that dialog closes, unless the list is empty.</source>
        <translation>Öffnet den Einstellungsdialog der Erinnerung: im Editor, der bereits mit dem Datenordner läuft, sonst beim Start, auch bei leerer Liste. Ein dafür gestarteter Editor endet, wenn dieser Dialog geschlossen wird, außer die Liste ist leer.</translation>
    </message>
    <message>
        <source>Prints the events whose day comes round within DAYS days, today included, and ends: DAYS is the argument after the options, a whole number from 0 to %1; without it, the days of warning. One line per event, soonest first: the days until it, its date (YYYY-MM-DD), the age or anniversary it reaches and its name, separated by tabs. Needs no display; only reads the data file.</source>
        <translation>Gibt die Ereignisse aus, deren Tag innerhalb von TAGE Tagen wiederkehrt, heute eingeschlossen, und endet: TAGE ist das Argument nach den Optionen, eine ganze Zahl von 0 bis %1; ohne es die Tage der Vorwarnung. Eine Zeile je Ereignis, das nächste zuerst: die Tage bis dahin, sein Datum (JJJJ-MM-TT), das erreichte Alter oder Jubiläum und sein Name, durch Tabulatoren getrennt. Braucht keine Anzeige; liest nur die Datendatei.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
»%1 --help« zeigt mehr.
</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [Config]
       %1 --upcoming [DAYS]</source>
        <translation>Aufruf: %1 [Optionen] [Config]
       %1 --upcoming [TAGE]</translation>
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
        <source>Follows the CardDAV address book at URL, or the folder of vCards FOLDER, and ends. With --user, the password is read from standard input and kept in the desktop&apos;s secret service.</source>
        <translation>Folgt dem CardDAV-Adressbuch unter URL oder dem vCard-Ordner ORDNER und endet. Mit --user wird das Passwort von der Standardeingabe gelesen und im Schlüsseldienst des Desktops verwahrt.</translation>
    </message>
    <message>
        <source>The user name at the server of --address-book-add.</source>
        <translation>Der Benutzername am Server von --address-book-add.</translation>
    </message>
    <message>
        <source>Lists the followed address books, one a line: number, kind, address, user and whether it is updated at start-up, separated by tabs, and ends.</source>
        <translation>Listet die verfolgten Adressbücher auf, eines je Zeile: Nummer, Art, Adresse, Benutzer und ob es beim Start aktualisiert wird, durch Tabulatoren getrennt, und endet.</translation>
    </message>
    <message>
        <source>Updates the events from every followed address book and ends: one line per added, changed, removed, conflicting and skipped entry (what, name, YYYY-MM-DD, reason, separated by tabs). Everything but the conflicts is applied. While an editor holds the data folder, that editor is asked to update and shows its preview. Status 1 when an address book could not be read.</source>
        <translation>Aktualisiert die Ereignisse aus jedem verfolgten Adressbuch und endet: eine Zeile je hinzugefügtem, geändertem, entferntem, widersprüchlichem und übersprungenem Eintrag (was, Name, JJJJ-MM-TT, Grund, durch Tabulatoren getrennt). Alles außer den Konflikten wird übernommen. Hält ein Editor den Datenordner, wird er um die Aktualisierung gebeten und zeigt seine Vorschau. Status 1, wenn ein Adressbuch nicht gelesen werden konnte.</translation>
    </message>
    <message>
        <source>With --address-book-update: lists what would change, and changes nothing.</source>
        <translation>Mit --address-book-update: listet auf, was sich ändern würde, und ändert nichts.</translation>
    </message>
    <message>
        <source>DAYS of --upcoming must be a whole number from 0 to %1, not &apos;%2&apos;.</source>
        <translation>TAGE von --upcoming muss eine ganze Zahl von 0 bis %1 sein, nicht &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>--upcoming takes one number of days, not &apos;%1&apos;.</source>
        <translation>--upcoming nimmt eine Zahl von Tagen, nicht &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>give one of --address-book-add, --address-book-list and --address-book-update.</source>
        <translation>geben Sie eine von --address-book-add, --address-book-list und --address-book-update an.</translation>
    </message>
    <message>
        <source>--user goes with --address-book-add.</source>
        <translation>--user gehört zu --address-book-add.</translation>
    </message>
    <message>
        <source>--dry-run goes with --address-book-update.</source>
        <translation>--dry-run gehört zu --address-book-update.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--address-book-add needs a URL or a folder.</source>
        <translation>--address-book-add braucht eine URL oder einen Ordner.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>%1: the documents folder is not known, so the data file cannot be found.
</source>
        <translation>%1: der Dokumente-Ordner ist nicht bekannt, darum ist die Datendatei nicht zu finden.
</translation>
    </message>
    <message>
        <source>%1: the data file %2 could not be read: %3.
</source>
        <translation>%1: die Datendatei %2 konnte nicht gelesen werden: %3.
</translation>
    </message>
    <message>
        <source>%1: the data file %2 holds %3 events, more than the %4 this program keeps; the first %4 are listed.
</source>
        <translation>%1: die Datendatei %2 enthält %3 Ereignisse, mehr als die %4, die dieses Programm hält; die ersten %4 werden aufgelistet.
</translation>
    </message>
    <message>
        <source>%1: the data file %2 ends in a damaged piece of %3 bytes, which is no event; the events before it are listed.
</source>
        <translation>%1: die Datendatei %2 endet mit einem beschädigten Stück von %3 Bytes, das kein Ereignis ist; die Ereignisse davor werden aufgelistet.
</translation>
    </message>
    <message>
        <source>URL|FOLDER</source>
        <translation>URL|ORDNER</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>BENUTZERNAME</translation>
    </message>
    <message>
        <source>With --address-book-update: removes the events of an address book that has no cards now, or lost more than half of them at once. Without it they stay, and the status is 1.</source>
        <translation>Mit --address-book-update: entfernt die Ereignisse eines Adressbuchs, das jetzt keine Karten hat oder mehr als die Hälfte davon auf einmal verloren hat. Ohne diese Option bleiben sie, und der Status ist 1.</translation>
    </message>
    <message>
        <source>--allow-empty goes with --address-book-update.</source>
        <translation>--allow-empty gehört zu --address-book-update.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The data file %1 could not be read, so it is left unchanged.</source>
        <translation>Die Datendatei %1 konnte nicht gelesen werden und bleibt darum unverändert.</translation>
    </message>
    <message>
        <source>The data file %1 holds %2 events, more than the %3 this program keeps. The first %3 are kept; the other %4 will be removed from the file at the next change, so back the file up first if you need them.</source>
        <translation>Die Datendatei %1 enthält %2 Ereignisse, mehr als die %3, die dieses Programm führt. Die ersten %3 bleiben erhalten; die übrigen %4 werden bei der nächsten Änderung aus der Datei entfernt. Sichern Sie die Datei also zuerst, wenn Sie sie brauchen.</translation>
    </message>
    <message>
        <source> Enter a name first</source>
        <translation> Geben Sie zuerst einen Namen ein</translation>
    </message>
    <message>
        <source> Enter a Date first</source>
        <translation> Geben Sie zuerst ein Datum ein</translation>
    </message>
    <message>
        <source>The events could not be exported to %1: %2.
Nothing was written there.</source>
        <translation>Die Ereignisse konnten nicht nach %1 exportiert werden: %2.
Dort wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>This program is limited to %1 entries.
 The limit has been reached.</source>
        <translation>Dieses Programm ist auf %1 Einträge begrenzt.
 Die Grenze ist erreicht.</translation>
    </message>
    <message>
        <source>invalid setting. reverting to default</source>
        <translation>Ungültige Einstellung. Der Standardwert wird wiederhergestellt.</translation>
    </message>
    <message>
        <source>Cannot extract %1: %2</source>
        <translation>%1 kann nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>morgen</translation>
    </message>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>in %n Tag</numerusform>
            <numerusform>in %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>due today</source>
        <translation>heute fällig</translation>
    </message>
    <message>
        <source>due tomorrow</source>
        <translation>morgen fällig</translation>
    </message>
    <message numerus="yes">
        <source>due in %n days</source>
        <translation>
            <numerusform>fällig in %n Tag</numerusform>
            <numerusform>fällig in %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>turns %1 today</source>
        <translation>wird heute %1</translation>
    </message>
    <message>
        <source>turns %1 tomorrow</source>
        <translation>wird morgen %1</translation>
    </message>
    <message numerus="yes">
        <source>turns %1 in %n days</source>
        <translation>
            <numerusform>wird in %n Tag %1</numerusform>
            <numerusform>wird in %n Tagen %1</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>&apos;%1&apos; ist kein gültiges Datum</translation>
    </message>
    <message>
        <source>ED Error writing recs[%1] in %2</source>
        <translation>ED-Fehler beim Schreiben von recs[%1] in %2</translation>
    </message>
    <message>
        <source>File not assigned in ED Fmade</source>
        <translation>Datei in ED Fmade nicht zugewiesen</translation>
    </message>
    <message>
        <source>File not rewritten in ED Fmade</source>
        <translation>Datei in ED Fmade nicht neu geschrieben</translation>
    </message>
    <message>
        <source>File not made in ED Fmade</source>
        <translation>Datei in ED Fmade nicht angelegt</translation>
    </message>
    <message>
        <source>File not assigned in ED Fopen</source>
        <translation>Datei in ED Fopen nicht zugewiesen</translation>
    </message>
    <message>
        <source>record not reset in ED Fopen</source>
        <translation>Datensatz in ED Fopen nicht zurückgesetzt</translation>
    </message>
    <message>
        <source>File not opened in ED Fopen</source>
        <translation>Datei in ED Fopen nicht geöffnet</translation>
    </message>
    <message>
        <source>ED Error closing SaveFile</source>
        <translation>ED-Fehler beim Schließen in SaveFile</translation>
    </message>
    <message>
        <source>Your change was not saved: %1. It stays in the list and is saved with your next change once the problem is solved.</source>
        <translation>Ihre Änderung wurde nicht gespeichert: %1. Sie bleibt in der Liste und wird mit Ihrer nächsten Änderung gespeichert, sobald das Problem behoben ist.</translation>
    </message>
    <message>
        <source>Error in FillLists</source>
        <translation>Fehler in FillLists</translation>
    </message>
    <message>
        <source>Error in closeFile in FillLists</source>
        <translation>Fehler in closeFile in FillLists</translation>
    </message>
    <message>
        <source>Error in Backup File</source>
        <translation>Fehler in der Sicherungsdatei</translation>
    </message>
    <message>
        <source>ED Error closing back up File</source>
        <translation>ED-Fehler beim Schließen der Sicherungsdatei</translation>
    </message>
    <message numerus="yes">
        <source>%n events exported to %1.</source>
        <translation>
            <numerusform>%n Ereignis nach %1 exportiert.</numerusform>
            <numerusform>%n Ereignisse nach %1 exportiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events were left out: their dates are damaged.</source>
        <translation>
            <numerusform>%n Ereignis wurde ausgelassen: sein Datum ist beschädigt.</numerusform>
            <numerusform>%n Ereignisse wurden ausgelassen: ihre Daten sind beschädigt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Error in AddRecord</source>
        <translation>Fehler in AddRecord</translation>
    </message>
    <message>
        <source>skipped: the file gives no year</source>
        <translation>übersprungen: die Datei nennt kein Jahr</translation>
    </message>
    <message>
        <source>skipped: the date is not a day of the years 1 to 9999</source>
        <translation>übersprungen: das Datum ist kein Tag der Jahre 1 bis 9999</translation>
    </message>
    <message>
        <source>skipped: the event has no name</source>
        <translation>übersprungen: das Ereignis hat keinen Namen</translation>
    </message>
    <message>
        <source>skipped: the name holds a line break or a control character</source>
        <translation>übersprungen: der Name enthält einen Zeilenumbruch oder ein Steuerzeichen</translation>
    </message>
    <message>
        <source>skipped: the same name and date are stored already</source>
        <translation>übersprungen: derselbe Name mit demselben Datum ist schon gespeichert</translation>
    </message>
    <message>
        <source>skipped: the limit of %1 events is reached</source>
        <translation>übersprungen: die Grenze von %1 Ereignissen ist erreicht</translation>
    </message>
    <message>
        <source>the data file cannot hold %1: tick to store &quot;%2&quot;</source>
        <translation>die Datendatei kann %1 nicht aufnehmen: ankreuzen, um „%2“ zu speichern</translation>
    </message>
    <message>
        <source>added with the name cut to %1 characters</source>
        <translation>hinzugefügt, der Name auf %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>übersprungen: %1</translation>
    </message>
    <message>
        <source>error getting this path: <byte value="xd"/>
</source>
        <translation>Fehler beim Ermitteln dieses Pfades: <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Error Opening %1</source>
        <translation>Fehler beim Öffnen von %1</translation>
    </message>
    <message>
        <source>Error Creating %1</source>
        <translation>Fehler beim Anlegen von %1</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Set HTML location first!</source>
        <translation>Zuerst den HTML-Ort festlegen!</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>Cannot extract %1 into %2: %3</source>
        <translation>%1 kann nicht nach %2 entpackt werden: %3</translation>
    </message>
    <message numerus="yes">
        <source>Cannot extract %1: %n damaged members:
%2</source>
        <translation>
            <numerusform>%1 kann nicht entpackt werden: %n beschädigter Eintrag:
%2</numerusform>
            <numerusform>%1 kann nicht entpackt werden: %n beschädigte Einträge:
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events within %1.</source>
        <translation>
            <numerusform>%n Ereignis (%1).</numerusform>
            <numerusform>%n Ereignisse (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the limit of %1 events is reached</source>
        <translation>die Grenze von %1 Ereignissen ist erreicht</translation>
    </message>
    <message>
        <source>the event stored earlier stays</source>
        <translation>das früher gespeicherte Ereignis bleibt</translation>
    </message>
    <message>
        <source>changed in the address book</source>
        <translation>im Adressbuch geändert</translation>
    </message>
    <message>
        <source>changed here and in the address book</source>
        <translation>hier und im Adressbuch geändert</translation>
    </message>
    <message>
        <source>changed in the address book, renamed or deleted here</source>
        <translation>im Adressbuch geändert, hier umbenannt oder gelöscht</translation>
    </message>
    <message>
        <source>gone from the address book</source>
        <translation>aus dem Adressbuch verschwunden</translation>
    </message>
    <message>
        <source>kept: gone from the address book, but edited or deleted here</source>
        <translation>behalten: aus dem Adressbuch verschwunden, aber hier bearbeitet oder gelöscht</translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 has no cards now. Remove its %n events?</source>
        <translation>
            <numerusform>Das Adressbuch %1 hat jetzt keine Karten. Sein %n Ereignis entfernen?</numerusform>
            <numerusform>Das Adressbuch %1 hat jetzt keine Karten. Seine %n Ereignisse entfernen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 lost %2 of the %3 cards its events came from. Remove their %n events?</source>
        <translation>
            <numerusform>Das Adressbuch %1 hat %2 der %3 Karten verloren, aus denen seine Ereignisse stammen. Ihr %n Ereignis entfernen?</numerusform>
            <numerusform>Das Adressbuch %1 hat %2 der %3 Karten verloren, aus denen seine Ereignisse stammen. Ihre %n Ereignisse entfernen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 has no cards now: its %n events were not removed (--allow-empty removes them).</source>
        <translation>
            <numerusform>Das Adressbuch %1 hat jetzt keine Karten: sein %n Ereignis wurde nicht entfernt (--allow-empty entfernt es).</numerusform>
            <numerusform>Das Adressbuch %1 hat jetzt keine Karten: seine %n Ereignisse wurden nicht entfernt (--allow-empty entfernt sie).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The address book %1 lost %2 of the %3 cards its events came from: their %n events were not removed (--allow-empty removes them).</source>
        <translation>
            <numerusform>Das Adressbuch %1 hat %2 der %3 Karten verloren, aus denen seine Ereignisse stammen: ihr %n Ereignis wurde nicht entfernt (--allow-empty entfernt es).</numerusform>
            <numerusform>Das Adressbuch %1 hat %2 der %3 Karten verloren, aus denen seine Ereignisse stammen: ihre %n Ereignisse wurden nicht entfernt (--allow-empty entfernt sie).</numerusform>
        </translation>
    </message>
    <message>
        <source>kept: the address book has no cards now</source>
        <translation>behalten: das Adressbuch hat jetzt keine Karten</translation>
    </message>
    <message>
        <source>kept: the address book lost more than half its cards at once</source>
        <translation>behalten: das Adressbuch hat mehr als die Hälfte seiner Karten auf einmal verloren</translation>
    </message>
    <message>
        <source>the name is cut to %1 characters</source>
        <translation>der Name auf %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>kept: its card cannot be read</source>
        <translation>behalten: seine Karte ist nicht lesbar</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>kestrin::AddressBooksForm</name>
    <message>
        <source>The list of address books %1 could not be read: %2.
Nothing was changed.</source>
        <translation>Die Liste der Adressbücher %1 konnte nicht gelesen werden: %2.
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The list of address books %1 could not be saved: %2.</source>
        <translation>Die Liste der Adressbücher %1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source>Address Book Password</source>
        <translation>Passwort des Adressbuchs</translation>
    </message>
    <message>
        <source>The password of %1 (%2):</source>
        <translation>Das Passwort von %1 (%2):</translation>
    </message>
    <message>
        <source>no password was given: %1</source>
        <translation>kein Passwort angegeben: %1</translation>
    </message>
    <message>
        <source>Address Books</source>
        <translation>Adressbücher</translation>
    </message>
    <message>
        <source>Address books followed</source>
        <translation>Verfolgte Adressbücher</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Update at start-up</source>
        <translation>Beim Start aktualisieren</translation>
    </message>
    <message>
        <source>https://... or a folder</source>
        <translation>https://... oder ein Ordner</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Update &amp;Now</source>
        <translation>Jetzt &amp;aktualisieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;URL or folder:</source>
        <translation>&amp;URL oder Ordner:</translation>
    </message>
    <message>
        <source>U&amp;ser name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Folder of vCards</source>
        <translation>Ordner mit vCards</translation>
    </message>
    <message>
        <source>Type the address of a CardDAV address book, or choose a folder of vCards.</source>
        <translation>Geben Sie die Adresse eines CardDAV-Adressbuchs ein oder wählen Sie einen Ordner mit vCards.</translation>
    </message>
    <message>
        <source>%1 is not an address of a CardDAV address book: give the user name and password in their own fields.</source>
        <translation>%1 ist keine Adresse eines CardDAV-Adressbuchs: Geben Sie Benutzername und Passwort in ihren eigenen Feldern an.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The password of %1 is not kept: %2.</source>
        <translation>Das Passwort von %1 wird nicht aufbewahrt: %2.</translation>
    </message>
    <message>
        <source>Stop following %1? The events that came from it stay in the list.</source>
        <translation>%1 nicht mehr verfolgen? Die Ereignisse, die daraus kamen, bleiben in der Liste.</translation>
    </message>
    <message>
        <source>read %1 of %1 cards (the server offers no sync-collection)</source>
        <translation>%1 von %1 Karten gelesen (der Server bietet kein sync-collection)</translation>
    </message>
    <message>
        <source>read %1 of %2 cards (every card listed)</source>
        <translation>%1 von %2 Karten gelesen (alle Karten aufgelistet)</translation>
    </message>
    <message>
        <source>read %1 of %2 cards (the changes since the last update)</source>
        <translation>%1 von %2 Karten gelesen (die Änderungen seit der letzten Aktualisierung)</translation>
    </message>
    <message>
        <source>%1 is a plain http address: the password and the contacts would travel unencrypted, and anyone on the network between here and the server could read them.

Add it anyway?</source>
        <translation>%1 ist eine einfache http-Adresse: Passwort und Kontakte würden unverschlüsselt übertragen, und jeder im Netz zwischen hier und dem Server könnte sie lesen.

Trotzdem hinzufügen?</translation>
    </message>
    <message>
        <source>%1 is not added: %2.</source>
        <translation>%1 wird nicht hinzugefügt: %2.</translation>
    </message>
    <message>
        <source>%1 is still followed: %2.</source>
        <translation>%1 wird weiterhin verfolgt: %2.</translation>
    </message>
    <message>
        <source>The list of address books %1 could not be saved: %2.
Nothing was changed.</source>
        <translation>Die Liste der Adressbücher %1 konnte nicht gespeichert werden: %2.
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>it is larger than %1 MB, the most this program reads or writes</source>
        <translation>sie ist größer als %1 MB, mehr als dieses Programm liest oder schreibt</translation>
    </message>
    <message>
        <source>The data file could not be written: %1. Nothing was changed.</source>
        <translation>Die Datendatei konnte nicht geschrieben werden: %1. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>%1 is an address of the %2 scheme: only http:// and https:// addresses of CardDAV address books, and folders, can be followed.</source>
        <translation>%1 ist eine Adresse des Schemas %2: Nur http://- und https://-Adressen von CardDAV-Adressbüchern sowie Ordner können verfolgt werden.</translation>
    </message>
</context>
<context>
    <name>kestrin::BackupData</name>
    <message>
        <source>Backup files (*.bak)</source>
        <translation>Sicherungsdateien (*.bak)</translation>
    </message>
    <message>
        <source>Backup file has same name as the Data file</source>
        <translation>Die Sicherungsdatei hat denselben Namen wie die Datendatei</translation>
    </message>
</context>
<context>
    <name>kestrin::BookCommands</name>
    <message>
        <source>warning: %1 is a plain http address: the password and the contacts travel unencrypted.</source>
        <translation>Warnung: %1 ist eine einfache http-Adresse: Passwort und Kontakte werden unverschlüsselt übertragen.</translation>
    </message>
    <message>
        <source>The events were stored, but the list of address books %1 could not be written: %2. The next update brings it up to date.</source>
        <translation>Die Ereignisse wurden gespeichert, aber die Liste der Adressbücher %1 konnte nicht geschrieben werden: %2. Die nächste Aktualisierung bringt sie auf den neuesten Stand.</translation>
    </message>
    <message>
        <source>The list of address books %1 could not be written: %2. Nothing was changed.</source>
        <translation>Die Liste der Adressbücher %1 konnte nicht geschrieben werden: %2. Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>kestrin::BookNetworkModule</name>
    <message>
        <source>the network part of the program, %1, cannot be loaded: %2</source>
        <translation>der Netzwerkteil des Programms, %1, kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>the network part of the program, %1, is missing: the program is not installed completely</source>
        <translation>der Netzwerkteil des Programms, %1, fehlt: das Programm ist nicht vollständig installiert</translation>
    </message>
</context>
<context>
    <name>kestrin::DateCheck</name>
    <message>
        <source>%1 reads as %2. Store %3 instead?</source>
        <translation>%1 wird als %2 gelesen. Stattdessen %3 speichern?</translation>
    </message>
</context>
<context>
    <name>kestrin::DateEdit</name>
    <message>
        <source>Choose a day</source>
        <translation>Tag wählen</translation>
    </message>
</context>
<context>
    <name>kestrin::Exchange</name>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>anniversary</source>
        <translation>Jahrestag</translation>
    </message>
    <message>
        <source>Export Events</source>
        <translation>Ereignisse exportieren</translation>
    </message>
    <message>
        <source>Import Events</source>
        <translation>Ereignisse importieren</translation>
    </message>
    <message>
        <source>Event files (*.ics *.vcf *.csv);;iCalendar files (*.ics);;vCard files (*.vcf);;CSV files (*.csv);;All files (*)</source>
        <translation>Ereignisdateien (*.ics *.vcf *.csv);;iCalendar-Dateien (*.ics);;vCard-Dateien (*.vcf);;CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The file %1 could not be read: %2.
Nothing was imported.</source>
        <translation>Die Datei %1 konnte nicht gelesen werden: %2.
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file %1 is not an iCalendar, vCard or CSV file.
Nothing was imported.</source>
        <translation>Die Datei %1 ist keine iCalendar-, vCard- oder CSV-Datei.
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file %1 cannot be imported: %2
Nothing was imported.</source>
        <translation>Die Datei %1 kann nicht importiert werden: %2
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file %1 holds no birthdays, anniversaries or yearly events.</source>
        <translation>Die Datei %1 enthält keine Geburtstage, Jahrestage oder jährlichen Ereignisse.</translation>
    </message>
</context>
<context>
    <name>kestrin::FindDialog</name>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>kestrin::FormRoller</name>
    <message>
        <source>Roll up</source>
        <translation>Aufrollen</translation>
    </message>
</context>
<context>
    <name>kestrin::FormTopmost</name>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Always on &amp;top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
</context>
<context>
    <name>kestrin::ImportPreviewForm</name>
    <message>
        <source>1 event will be added, %1 skipped.</source>
        <translation>1 Ereignis wird hinzugefügt, %1 übersprungen.</translation>
    </message>
    <message>
        <source>%1 events will be added, %2 skipped.</source>
        <translation>%1 Ereignisse werden hinzugefügt, %2 übersprungen.</translation>
    </message>
    <message>
        <source>Import Preview</source>
        <translation>Importvorschau</translation>
    </message>
    <message>
        <source>Events in the file</source>
        <translation>Ereignisse in der Datei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>Was geschieht</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Names the data file cannot hold: %1 (tick those to store).</source>
        <translation>Namen, die die Datendatei nicht aufnehmen kann: %1 (zum Speichern ankreuzen).</translation>
    </message>
    <message>
        <source>Tick to store the name as &quot;%1&quot;</source>
        <translation>Ankreuzen, um den Namen als „%1“ zu speichern</translation>
    </message>
</context>
<context>
    <name>kestrin::ListPrinter</name>
    <message>
        <source>Error Printing text.</source>
        <translation>Fehler beim Drucken des Textes.</translation>
    </message>
    <message>
        <source>Use %1?</source>
        <translation>%1 verwenden?</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>kestrin::NameCheck</name>
    <message>
        <source>The data file cannot hold these characters of the name &quot;%1&quot;:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Store the name as &quot;%3&quot;?  Choose No to change the name.</source>
        <translation>Die Datendatei kann diese Zeichen des Namens &quot;%1&quot; nicht aufnehmen:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Den Namen als &quot;%3&quot; speichern?  Wählen Sie Nein, um den Namen zu ändern.</translation>
    </message>
</context>
<context>
    <name>kestrin::PreviewDialog</name>
    <message>
        <source>and %1 more entries skipped</source>
        <translation>und %1 weitere Einträge übersprungen</translation>
    </message>
</context>
<context>
    <name>kestrin::PromoPanel</name>
    <message>
        <source>KESTRIN EDITOR</source>
        <translation>KESTRIN EDITOR</translation>
    </message>
    <message>
        <source>This program is free</source>
        <translation>Dieses Programm ist kostenlos</translation>
    </message>
    <message>
        <source>With the compliments of</source>
        <translation>Mit den besten Empfehlungen von</translation>
    </message>
    <message>
        <source>Ardwell</source>
        <translation>Ardwell</translation>
    </message>
    <message>
        <source>Tel. (907) 555-0142</source>
        <translation>Tel. (907) 555-0142</translation>
    </message>
    <message>
        <source>Custom software on request</source>
        <translation>Individuelle Software auf Anfrage</translation>
    </message>
</context>
<context>
    <name>kestrin::SingleEditor</name>
    <message>
        <source>It is a link</source>
        <translation>Sie ist eine Verknüpfung</translation>
    </message>
    <message>
        <source>The editor cannot lock its data folder: the lock file %1 cannot be used (%2). Remove it, then start the editor again.</source>
        <translation>Der Editor kann seinen Datenordner nicht sperren: Die Sperrdatei %1 ist nicht verwendbar (%2). Entfernen Sie sie und starten Sie den Editor erneut.</translation>
    </message>
    <message>
        <source>Kestrin Editor is already running with the data folder %1. Use that window, or close it before starting the editor again.</source>
        <translation>Kestrin Editor läuft bereits mit dem Datenordner %1. Verwenden Sie jenes Fenster oder schließen Sie es, bevor Sie den Editor erneut starten.</translation>
    </message>
</context>
<context>
    <name>kestrin::TAboutBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dates Worth Keeping</source>
        <translation>Daten, die zählen</translation>
    </message>
    <message>
        <source>Custom Software Development</source>
        <translation>Individuelle Softwareentwicklung</translation>
    </message>
    <message>
        <source>Databases - Scheduling - Desktop Tools</source>
        <translation>Datenbanken - Terminplanung - Desktop-Werkzeuge</translation>
    </message>
    <message>
        <source>Tel. (907) 555-0142</source>
        <translation>Tel. (907) 555-0142</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Operating System: %1</source>
        <translation>Betriebssystem: %1</translation>
    </message>
</context>
<context>
    <name>kestrin::TComingUpForm</name>
    <message>
        <source>Nothing is coming up within %1.</source>
        <translation>Nichts steht an (%1).</translation>
    </message>
    <message>
        <source>Coming Up</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>&amp;Look ahead:</source>
        <translation>&amp;Vorausschau:</translation>
    </message>
    <message>
        <source>Events coming up</source>
        <translation>Anstehende Ereignisse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
</context>
<context>
    <name>kestrin::TConfigureForm</name>
    <message>
        <source> Configure Kestrin</source>
        <translation> Kestrin einrichten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help &amp;Contents</source>
        <translation>Hilfe-&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Where is My Data?</source>
        <translation>&amp;Wo sind meine Daten?</translation>
    </message>
    <message>
        <source>&amp;About Kestrin</source>
        <translation>Ü&amp;ber Kestrin</translation>
    </message>
    <message>
        <source>Days of Warning</source>
        <translation>Tage Vorwarnung</translation>
    </message>
    <message>
        <source>Days of warning</source>
        <translation>Tage Vorwarnung</translation>
    </message>
    <message>
        <source> &amp;Accept  Settings</source>
        <translation> Einstellungen  ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source> Show on Startup  </source>
        <translation> Beim Start zeigen  </translation>
    </message>
    <message>
        <source>Show when Date is Impending</source>
        <translation>Zeigen, wenn ein Datum naht</translation>
    </message>
    <message>
        <source>Always Show on Startup</source>
        <translation>Beim Start immer zeigen</translation>
    </message>
    <message>
        <source>Never Show On Startup</source>
        <translation>Beim Start nie zeigen</translation>
    </message>
    <message>
        <source>Show When Idle &amp;&amp; Date is Impending</source>
        <translation>Im Leerlauf zeigen &amp;&amp; wenn ein Datum naht</translation>
    </message>
    <message>
        <source>Once a Day</source>
        <translation>Einmal am Tag</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>kestrin::TDataLabel</name>
    <message>
        <source> Dos Version: %1.%2 </source>
        <translation> DOS-Version: %1.%2 </translation>
    </message>
    <message>
        <source> Revised: %1</source>
        <translation> Überarbeitet: %1</translation>
    </message>
    <message>
        <source> Revision: %1 </source>
        <translation> Revision: %1 </translation>
    </message>
</context>
<context>
    <name>kestrin::TDataLocForm</name>
    <message>
        <source> Data Location</source>
        <translation> Speicherort der Daten</translation>
    </message>
    <message>
        <source>Your data is kept in:</source>
        <translation>Ihre Daten liegen in:</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>Ordner ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Copy Path to Clipboard</source>
        <translation>Pfad in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>No program to show folders was found, so the data folder could not be opened:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Install xdg-utils and a file manager, or copy the path with Copy Path to Clipboard.</source>
        <translation>Es wurde kein Programm zum Anzeigen von Ordnern gefunden, darum konnte der Datenordner nicht geöffnet werden:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Installieren Sie xdg-utils und eine Dateiverwaltung, oder kopieren Sie den Pfad mit Pfad in die Zwischenablage kopieren.</translation>
    </message>
</context>
<context>
    <name>kestrin::TEditBdayForm</name>
    <message>
        <source>Edit Kestrin Data</source>
        <translation>Kestrin-Daten bearbeiten</translation>
    </message>
    <message>
        <source>Sort by:  Name</source>
        <translation>Sortieren:  Name</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Events by name</source>
        <translation>Ereignisse nach Namen</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source> Display Toggle OFF</source>
        <translation> Anzeige AUS</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Datum: </translation>
    </message>
    <message>
        <source> &amp;Save Changes </source>
        <translation> Änderungen s&amp;peichern </translation>
    </message>
    <message>
        <source> Abort  Edit </source>
        <translation> Bearbeiten  abbrechen </translation>
    </message>
    <message>
        <source> &amp;ADD New Event </source>
        <translation> Neues Ereignis &amp;anlegen </translation>
    </message>
    <message>
        <source> &amp;EDIT Selected Event </source>
        <translation> Ereignis &amp;bearbeiten </translation>
    </message>
    <message>
        <source> &amp;Delete Selected Event </source>
        <translation> Ereignis &amp;löschen </translation>
    </message>
    <message>
        <source> &amp;Close </source>
        <translation> S&amp;chließen </translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Backup Data File</source>
        <translation>Datendatei &amp;sichern</translation>
    </message>
    <message>
        <source>Coming &amp;Up...</source>
        <translation>&amp;Demnächst...</translation>
    </message>
    <message>
        <source>&amp;Import Events...</source>
        <translation>Ereignisse &amp;importieren...</translation>
    </message>
    <message>
        <source>Ex&amp;port Events...</source>
        <translation>Ereignisse e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Sortieren</translation>
    </message>
    <message>
        <source>by &amp;Name</source>
        <translation>nach &amp;Name</translation>
    </message>
    <message>
        <source>by &amp;Date</source>
        <translation>nach &amp;Datum</translation>
    </message>
    <message>
        <source>By &amp;Month</source>
        <translation>nach &amp;Monat</translation>
    </message>
    <message>
        <source>Ascending Sort</source>
        <translation>Aufsteigend sortieren</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Where is My Data File?</source>
        <translation>&amp;Wo ist meine Datendatei?</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>The data file %1 could not be read: %2.<byte value="xd"/>
<byte value="xd"/>
Nothing will be saved until it can be read.</source>
        <translation>Die Datendatei %1 konnte nicht gelesen werden: %2.<byte value="xd"/>
<byte value="xd"/>
Nichts wird gespeichert, bis sie gelesen werden kann.</translation>
    </message>
    <message>
        <source>There are no events in the list for this user:  %1.<byte value="xd"/>
<byte value="xd"/>
Use the ADD New Event button to add a new event<byte value="xd"/>
<byte value="xd"/>
To bring in the dates of a phone, an address book or a calendar, use File &gt; Import Events...</source>
        <translation>Die Liste dieses Benutzers enthält keine Ereignisse:  %1.<byte value="xd"/>
<byte value="xd"/>
Fügen Sie mit der Schaltfläche Neues Ereignis anlegen ein Ereignis hinzu<byte value="xd"/>
<byte value="xd"/>
Um die Daten eines Telefons, eines Adressbuchs oder eines Kalenders zu übernehmen, wählen Sie Datei &gt; Ereignisse importieren...</translation>
    </message>
    <message>
        <source> &amp;EDIT Selected Record </source>
        <translation> Eintrag &amp;bearbeiten </translation>
    </message>
    <message>
        <source> &amp;Delete: Selected Record </source>
        <translation> &amp;Löschen: Eintrag </translation>
    </message>
    <message>
        <source> &amp;Edit: %1</source>
        <translation> &amp;Bearbeiten: %1</translation>
    </message>
    <message>
        <source> &amp;Delete: %1</source>
        <translation> &amp;Löschen: %1</translation>
    </message>
    <message>
        <source>no item selected</source>
        <translation>Kein Eintrag ausgewählt</translation>
    </message>
    <message>
        <source>The event being edited is no longer selected, so the changes were not saved.</source>
        <translation>Das bearbeitete Ereignis ist nicht mehr ausgewählt, darum wurden die Änderungen nicht gespeichert.</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>%1 löschen?</translation>
    </message>
    <message>
        <source>Your last change is still not saved, and closing now loses it.<byte value="xd"/>
<byte value="xd"/>
Close Kestrin Editor anyway?</source>
        <translation>Ihre letzte Änderung ist noch nicht gespeichert und geht beim Schließen verloren.<byte value="xd"/>
<byte value="xd"/>
Kestrin Editor trotzdem schließen?</translation>
    </message>
    <message>
        <source>&amp;Address Books...</source>
        <translation>&amp;Adressbücher...</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>kestrin::THtmlPopupForm</name>
    <message>
        <source>The file %1 Doesn&apos;t exist<byte value="xd"/>
<byte value="xd"/>
Contact Ardwell  (907) 555-0142</source>
        <translation>Die Datei %1 existiert nicht<byte value="xd"/>
<byte value="xd"/>
Wenden Sie sich an Ardwell  (907) 555-0142</translation>
    </message>
    <message>
        <source> Ardwell</source>
        <translation> Ardwell</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>E&amp;xit       </source>
        <translation>&amp;Beenden       </translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>&amp;Edit </source>
        <translation>Be&amp;arbeiten </translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Keep This Window  on Top</source>
        <translation>Dieses Fenster  im &amp;Vordergrund halten</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>Kestrin Help</source>
        <translation>Kestrin-Hilfe</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Überblick</translation>
    </message>
    <message>
        <source>How it Works</source>
        <translation>So funktioniert es</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Add an Event</source>
        <translation>Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Delete an Event</source>
        <translation>Ereignis löschen</translation>
    </message>
    <message>
        <source>Edit an Event</source>
        <translation>Ereignis bearbeiten</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>New Computer?</source>
        <translation>Neuer Computer?</translation>
    </message>
    <message>
        <source>Who We Are</source>
        <translation>Wer wir sind</translation>
    </message>
    <message>
        <source> Software by </source>
        <translation> Software von </translation>
    </message>
    <message>
        <source> Ardwell </source>
        <translation> Ardwell </translation>
    </message>
    <message>
        <source>How to Buy</source>
        <translation>So kaufen Sie</translation>
    </message>
    <message>
        <source>How to Download</source>
        <translation>So laden Sie herunter</translation>
    </message>
    <message>
        <source>Free Software</source>
        <translation>Freie Software</translation>
    </message>
    <message>
        <source>Kestrin</source>
        <translation>Kestrin</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>No further occurances of &quot;%1&quot;</source>
        <translation>Keine weiteren Vorkommen von &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Selection exceeds buffer size and may be truncated</source>
        <translation>Die Auswahl übersteigt die Puffergröße und wird möglicherweise abgeschnitten</translation>
    </message>
    <message>
        <source> Close Popup Window</source>
        <translation> Hilfefenster schließen</translation>
    </message>
    <message>
        <source>unable to log on</source>
        <translation>Anmeldung nicht möglich</translation>
    </message>
</context>
<context>
    <name>kestrin::TNewRecordForm</name>
    <message>
        <source>Enter a new record</source>
        <translation>Neuen Eintrag eingeben</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Datum: </translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source> &amp;Cancel </source>
        <translation> &amp;Abbrechen </translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Invalid Date: %1</source>
        <translation>Ungültiges Datum: %1</translation>
    </message>
</context>
<context>
    <name>kestrin::UpdatePreviewForm</name>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>conflict</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>%1: %2 added, %3 changed, %4 removed, %5 in conflict, %6 skipped.</source>
        <translation>%1: %2 hinzugefügt, %3 geändert, %4 entfernt, %5 im Konflikt, %6 übersprungen.</translation>
    </message>
    <message>
        <source>(renamed or deleted)</source>
        <translation>(umbenannt oder gelöscht)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Tick to take the address book&apos;s version</source>
        <translation>Ankreuzen, um die Fassung des Adressbuchs zu übernehmen</translation>
    </message>
    <message>
        <source>Tick to store the name as &quot;%1&quot;</source>
        <translation>Ankreuzen, um den Namen als „%1“ zu speichern</translation>
    </message>
    <message>
        <source>Address Book Update</source>
        <translation>Aktualisierung des Adressbuchs</translation>
    </message>
    <message>
        <source>Changes from the address book</source>
        <translation>Änderungen aus dem Adressbuch</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Here now</source>
        <translation>Hier jetzt</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
</context>
</TS>
