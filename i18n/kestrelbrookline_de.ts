<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>CamtImport</name>
    <message>
        <source> and %1 more</source>
        <extracomment>After the first ZIP members named in the window title: %1 is how many more there are.</extracomment>
        <translation> und %1 weitere</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>line %1: the amount has more decimals than camt&apos;s five</source>
        <translation>Zeile %1: der Betrag hat mehr Nachkommastellen als die fünf von camt</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, more than any output carries: only its first %3 are read</source>
        <translation>%1 enthält %2 Bytes, mehr als jede Ausgabe aufnimmt: nur die ersten %3 werden gelesen</translation>
    </message>
</context>
<context>
    <name>kbc::CamtExport</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>There is an error exporting the file</source>
        <translation>Beim Exportieren der Datei ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Export as camt.053...</source>
        <translation>Als camt.053 exportieren...</translation>
    </message>
    <message>
        <source>ISO 20022 statements (*.xml);;All files (*)</source>
        <translation>ISO-20022-Kontoauszüge (*.xml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>it is the open statement, which an export never replaces</source>
        <translation>es ist der geöffnete Kontoauszug, den ein Export nie ersetzt</translation>
    </message>
    <message>
        <source>Exported as %1 to %2</source>
        <translation>Als %1 exportiert nach %2</translation>
    </message>
</context>
<context>
    <name>kbc::CamtImport</name>
    <message>
        <source>Converting %1 to MT940…</source>
        <translation>%1 wird in MT940 umgewandelt…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Opening a camt file</source>
        <translation>Eine camt-Datei wird geöffnet</translation>
    </message>
    <message>
        <source> (camt line %1)</source>
        <translation> (camt-Zeile %1)</translation>
    </message>
</context>
<context>
    <name>kbc::CheckSummary</name>
    <message>
        <source>balances add up</source>
        <extracomment>Follows &quot;3 statements, 41 entries&quot; in the status bar and after --check -v.</extracomment>
        <translation>Salden gehen auf</translation>
    </message>
</context>
<context>
    <name>kbc::Counted</name>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>Kontoauszug</translation>
    </message>
    <message>
        <source>statements</source>
        <translation>Kontoauszüge</translation>
    </message>
    <message>
        <source>entry</source>
        <extracomment>An entry is one booked line of a bank statement (&quot;:61:&quot; in MT940, &quot;Ntry&quot; in camt).</extracomment>
        <translation>Buchung</translation>
    </message>
    <message>
        <source>entries</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>value filled</source>
        <extracomment>What &quot;Add Zeros&quot; did: the account and statement number values it filled with zeros.</extracomment>
        <translation>Wert aufgefüllt</translation>
    </message>
    <message>
        <source>values filled</source>
        <translation>Werte aufgefüllt</translation>
    </message>
    <message>
        <source>line end converted</source>
        <extracomment>What &quot;Format text&quot; did: bare LF line ends turned into CR LF.</extracomment>
        <translation>Zeilenende umgewandelt</translation>
    </message>
    <message>
        <source>line ends converted</source>
        <translation>Zeilenenden umgewandelt</translation>
    </message>
    <message>
        <source>,</source>
        <comment>thousands separator</comment>
        <extracomment>The thousands separator of counts in this language&apos;s sentences, as &quot;1,000 errors&quot;.</extracomment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>kbc::EncodingMenu</name>
    <message>
        <source>E&amp;ncoding</source>
        <translation>&amp;Kodierung</translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>Mit Kodierung &amp;neu öffnen</translation>
    </message>
</context>
<context>
    <name>kbc::FileCommands</name>
    <message>
        <source>Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;All files (*)</source>
        <extracomment>The file dialog&apos;s filters: translate the names, keep each pattern in parentheses and the &quot;;;&quot; between them.</extracomment>
        <translation>Text (.txt) (*.txt);;Kontoauszüge (*.sta *.mt940 *.940);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open a file...</source>
        <translation>Datei öffnen...</translation>
    </message>
    <message>
        <source>Save your file...</source>
        <translation>Datei speichern...</translation>
    </message>
    <message>
        <source>There is an error opening the file</source>
        <translation>Beim Öffnen der Datei ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>There is an error on saving the file !!</source>
        <translation>Beim Speichern der Datei ist ein Fehler aufgetreten!</translation>
    </message>
    <message>
        <source>File save confirmation</source>
        <translation>Speichern bestätigen</translation>
    </message>
    <message>
        <source>Changes made to the file you are currently working on will be lost.<byte value="xd"/>
Do you wish to save this file before creating another?</source>
        <translation>Die Änderungen an der Datei, an der Sie gerade arbeiten, gehen verloren.<byte value="xd"/>
Möchten Sie diese Datei speichern, bevor Sie eine neue anlegen?</translation>
    </message>
    <message>
        <source>Save your file?</source>
        <translation>Datei speichern?</translation>
    </message>
    <message>
        <source>Another program has changed this file since it was opened here:<byte value="xd"/>
%1<byte value="xd"/>
Replace it with the document shown?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>Ein anderes Programm hat diese Datei geändert, seit sie hier geöffnet wurde:<byte value="xd"/>
%1<byte value="xd"/>
Soll sie durch das angezeigte Dokument ersetzt werden?</translation>
    </message>
    <message>
        <source>File changed on disk</source>
        <translation>Datei auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>Your file has been saved as </source>
        <translation>Ihre Datei wurde gespeichert als </translation>
    </message>
    <message>
        <source>Converted with errors</source>
        <translation>Mit Fehlern umgewandelt</translation>
    </message>
    <message>
        <source>The statements converted have errors that an import would reject (listed below the text).<byte value="xd"/>
Save them all the same?</source>
        <translation>Die umgewandelten Kontoauszüge haben Fehler, die ein Import zurückweisen würde (unter dem Text aufgelistet).<byte value="xd"/>
Trotzdem speichern?</translation>
    </message>
    <message>
        <source>The file was moved or deleted since it was opened here:<byte value="xd"/>
%1<byte value="xd"/>
Create it again under this name with the document shown?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>Die Datei wurde verschoben oder gelöscht, seit sie hier geöffnet wurde:<byte value="xd"/>
%1<byte value="xd"/>
Soll sie unter diesem Namen mit dem angezeigten Dokument neu angelegt werden?</translation>
    </message>
    <message>
        <source>File moved or deleted</source>
        <translation>Datei verschoben oder gelöscht</translation>
    </message>
    <message>
        <source>converted from %1, not saved</source>
        <extracomment>The window title after a camt file was opened: %1 is the file read, with its ZIP members.</extracomment>
        <translation>umgewandelt aus %1, nicht gespeichert</translation>
    </message>
    <message>
        <source>Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;camt.053 / camt.052 (ISO 20022) (*.xml *.zip);;All files (*)</source>
        <extracomment>As the save dialog&apos;s filters, with camt files.</extracomment>
        <translation>Text (.txt) (*.txt);;Kontoauszüge (*.sta *.mt940 *.940);;camt.053 / camt.052 (ISO 20022) (*.xml *.zip);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>kbc::FileWatch</name>
    <message>
        <source>Another program has changed this file on disk.</source>
        <translation>Ein anderes Programm hat diese Datei auf dem Datenträger geändert.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Meine behalten</translation>
    </message>
    <message>
        <source>The file was moved or deleted.</source>
        <translation>Die Datei wurde verschoben oder gelöscht.</translation>
    </message>
</context>
<context>
    <name>kbc::FindCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Go to Line…</source>
        <translation>&amp;Gehe zu Zeile…</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>Zeile (1 bis %1):</translation>
    </message>
</context>
<context>
    <name>kbc::Form1</name>
    <message>
        <source>CR LF line ends: ready for Add Zeros.</source>
        <translation>Zeilenenden CR LF: bereit für „Nullen auffüllen“.</translation>
    </message>
    <message>
        <source>Mixed line ends: only CR LF lines get zeros.</source>
        <translation>Gemischte Zeilenenden: nur Zeilen mit CR LF erhalten Nullen.</translation>
    </message>
    <message>
        <source>LF line ends? Press Format text first, then Add Zeros.</source>
        <translation>Zeilenenden LF? Erst „Text formatieren“, dann „Nullen auffüllen“.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Format text</source>
        <translation>Text formatieren</translation>
    </message>
    <message>
        <source> Format text from UNIX to DOS (Replace Lf by CrLf)</source>
        <translation> Text von UNIX nach DOS formatieren (LF durch CR LF ersetzen)</translation>
    </message>
    <message>
        <source>Add Zeros</source>
        <translation>Nullen auffüllen</translation>
    </message>
    <message>
        <source> Add zeros in line with :25: and :28:</source>
        <translation> Nullen in Zeilen mit :25: und :28: auffüllen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Export as camt.053...</source>
        <translation>Als camt.053 exportieren...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;What is this Converter?</source>
        <translation>&amp;Was ist dieser Converter?</translation>
    </message>
    <message>
        <source>Format text: the document already has CR LF line ends</source>
        <translation>Text formatieren: Das Dokument hat bereits Zeilenenden CR LF</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Line %1: %2: Encoding &gt; Reopen with Encoding reads it in another</source>
        <translation>Zeile %1: %2: „Kodierung &gt; Mit Kodierung neu öffnen“ liest sie in einer anderen</translation>
    </message>
    <message>
        <source>Line ends: %1</source>
        <translation>Zeilenenden: %1</translation>
    </message>
    <message>
        <source>%1. The caret is on line %2.</source>
        <translation>%1. Die Einfügemarke steht in Zeile %2.</translation>
    </message>
    <message>
        <source>OVR</source>
        <extracomment>The status bar&apos;s sign that typing overwrites: keep it as short as editors write it.</extracomment>
        <translation>ÜB</translation>
    </message>
    <message>
        <source>Overwrite: typing replaces the character after the caret</source>
        <translation>Überschreiben: Die Eingabe ersetzt das Zeichen nach der Einfügemarke</translation>
    </message>
    <message>
        <source>Insert: typing inserts at the caret</source>
        <translation>Einfügen: Die Eingabe wird an der Einfügemarke eingefügt</translation>
    </message>
    <message>
        <source>%1 %2
Turns bare LF line ends of bank statements into CR LF and fills the :25: and :28: values with zeros to ten digits.
Opens ISO 20022 camt.053 / camt.052 statements (XML, or ZIP files of them) as MT940, and exports MT940 as camt.053.
Qt %3, QScintilla %4
Distributed under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <translation>%1 %2
Wandelt reine LF-Zeilenenden von Kontoauszügen in CR LF um und füllt die Werte von :25: und :28: mit Nullen auf zehn Ziffern auf.
Öffnet Kontoauszüge in ISO 20022 camt.053 / camt.052 (XML oder ZIP-Dateien davon) als MT940 und exportiert MT940 als camt.053.
Qt %3, QScintilla %4
Veröffentlicht unter der GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later).</translation>
    </message>
</context>
<context>
    <name>kbc::InboxView</name>
    <message>
        <source>Inbox</source>
        <translation>Eingangsordner</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation>Gründe</translation>
    </message>
    <message>
        <source>Refusals not yet mended come first. Open one to mend it in the editor, then save it with Save As into the inbox folder: it is converted again.</source>
        <translation>Noch nicht berichtigte Zurückweisungen stehen oben. Öffnen Sie eine, um sie im Editor zu berichtigen, und speichern Sie sie dann mit „Speichern unter“ in den Eingangsordner; dort wird sie erneut umgewandelt.</translation>
    </message>
    <message>
        <source>&amp;Open the refused file</source>
        <translation>Zurückgewiesene Datei ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>No arrivals yet: there is no journal at %1.</source>
        <translation>Noch keine Eingänge: unter %1 gibt es kein Journal.</translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <translation>Journal: %1</translation>
    </message>
    <message>
        <source>continuity: %1</source>
        <translation>Anschluss: %1</translation>
    </message>
    <message>
        <source>refused, mended since</source>
        <translation>zurückgewiesen, inzwischen berichtigt</translation>
    </message>
    <message>
        <source>%1, not mended</source>
        <extracomment>Read out for a row marked with the warning sign.</extracomment>
        <translation>%1, nicht berichtigt</translation>
    </message>
    <message>
        <source>%1, with a continuity warning</source>
        <translation>%1, mit Warnung zum Anschluss</translation>
    </message>
    <message>
        <source>%1: the refused file is no longer there.</source>
        <translation>%1: Die zurückgewiesene Datei ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>&amp;Inbox...</source>
        <translation>&amp;Eingangsordner...</translation>
    </message>
</context>
<context>
    <name>kbc::ProblemsPanel</name>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Schweregrad</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Problems: the first %1 of %2</source>
        <translation>Probleme: die ersten %1 von %2</translation>
    </message>
    <message>
        <source>Problems: none</source>
        <translation>Probleme: keine</translation>
    </message>
    <message>
        <source>%1: line %2, %3: %4 (%5)</source>
        <translation>%1: Zeile %2, %3: %4 (%5)</translation>
    </message>
    <message>
        <source>Line %1, %2: %3 (%4)</source>
        <translation>Zeile %1, %2: %3 (%4)</translation>
    </message>
</context>
<context>
    <name>kbc::Rule</name>
    <message>
        <source>add-zeros</source>
        <extracomment>The rule column of the problems list: the short name of the check that found a problem.</extracomment>
        <translation>Nullen auffüllen</translation>
    </message>
    <message>
        <source>amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>camt</source>
        <translation>camt</translation>
    </message>
    <message>
        <source>camt-character</source>
        <translation>camt-Zeichen</translation>
    </message>
    <message>
        <source>camt-cut</source>
        <translation>camt-Kürzung</translation>
    </message>
    <message>
        <source>camt-omitted</source>
        <translation>nicht in camt</translation>
    </message>
    <message>
        <source>character-set</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>continuation</source>
        <translation>Fortsetzung</translation>
    </message>
    <message>
        <source>continuity</source>
        <translation>Saldenanschluss</translation>
    </message>
    <message>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>duplicate-field</source>
        <translation>doppeltes Feld</translation>
    </message>
    <message>
        <source>end-of-file-mark</source>
        <translation>Dateiende-Zeichen</translation>
    </message>
    <message>
        <source>information-lines</source>
        <translation>Verwendungszweck-Zeilen</translation>
    </message>
    <message>
        <source>line-ends</source>
        <translation>Zeilenenden</translation>
    </message>
    <message>
        <source>line-length</source>
        <translation>Zeilenlänge</translation>
    </message>
    <message>
        <source>missing-field</source>
        <translation>fehlendes Feld</translation>
    </message>
    <message>
        <source>mt940</source>
        <translation>MT940</translation>
    </message>
    <message>
        <source>no-statement</source>
        <translation>kein Kontoauszug</translation>
    </message>
    <message>
        <source>non-standard</source>
        <translation>Nicht-Standardfeld</translation>
    </message>
    <message>
        <source>other-currency</source>
        <translation>andere Währung</translation>
    </message>
    <message>
        <source>separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>statement-line-lines</source>
        <translation>Umsatzzeilen</translation>
    </message>
    <message>
        <source>stray-text</source>
        <translation>loser Text</translation>
    </message>
    <message>
        <source>trailing-blanks</source>
        <translation>Leerzeichen am Zeilenende</translation>
    </message>
    <message>
        <source>trailing-text</source>
        <translation>Text nach dem Kontoauszug</translation>
    </message>
    <message>
        <source>unknown-field</source>
        <translation>unbekanntes Feld</translation>
    </message>
    <message>
        <source>wrapped-line</source>
        <translation>umbrochene Zeile</translation>
    </message>
    <message>
        <source>zip-member</source>
        <translation>ZIP-Eintrag</translation>
    </message>
    <message>
        <source>currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>Soll/Haben</translation>
    </message>
    <message>
        <source>type-blank</source>
        <translation>Buchungsart</translation>
    </message>
</context>
<context>
    <name>kbc::StatementCheckView</name>
    <message>
        <source>Statement check</source>
        <translation>Prüfung des Kontoauszugs</translation>
    </message>
    <message>
        <source> Show the problems list</source>
        <translation> Problemliste anzeigen</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
</context>
<context>
    <name>kbc::ViewMenu</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Reset Zoom</source>
        <translation>&amp;Zoom zurücksetzen</translation>
    </message>
</context>
<context>
    <name>kbc::app</name>
    <message>
        <source>A statement file to open at start.</source>
        <translation>Eine Kontoauszugsdatei, die beim Start geöffnet wird.</translation>
    </message>
    <message>
        <source>one FILE at most</source>
        <translation>höchstens eine FILE</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Mehr dazu mit &apos;%1 --help&apos;.
</translation>
    </message>
    <message>
        <source>Kestrelbrookline Converter: an editor for bank statement files (SWIFT MT940 style
tagged lines) with the commands Format text and Add Zeros. It also opens ISO 20022
camt.053 / camt.052 statements (XML, or ZIP files of them) as MT940.</source>
        <translation>Kestrelbrookline Converter: ein Editor für Kontoauszugsdateien (mit Feldkennungen
im Stil von SWIFT MT940) mit den Befehlen „Text formatieren“ und „Nullen auffüllen“. Er öffnet
auch Kontoauszüge in ISO 20022 camt.053 / camt.052 (XML oder ZIP-Dateien davon) als MT940.</translation>
    </message>
</context>
<context>
    <name>kbc::batch</name>
    <message>
        <source>--check and --export exclude each other</source>
        <translation>--check und --export schließen einander aus</translation>
    </message>
    <message>
        <source>--%1 reads only: it does not go with --%2</source>
        <translation>--%1 liest nur: es lässt sich nicht mit --%2 verbinden</translation>
    </message>
    <message>
        <source>--check writes nothing: it does not go with -o</source>
        <translation>--check schreibt nichts: es lässt sich nicht mit -o verbinden</translation>
    </message>
    <message>
        <source>--export writes json, csv, mt940, camt053 or camt052, not &apos;%1&apos;</source>
        <translation>--export schreibt json, csv, mt940, camt053 oder camt052, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--%1 goes with --export mt940 only</source>
        <translation>--%1 ist nur mit --export mt940 möglich</translation>
    </message>
    <message>
        <source>--mt940-form is sta or swift, not &apos;%1&apos;</source>
        <translation>--mt940-form ist sta oder swift, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--charset is swift or latin1, not &apos;%1&apos;</source>
        <translation>--charset ist swift oder latin1, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version anzeigen.</translation>
    </message>
    <message>
        <source>&quot;Format text&quot;: turn bare LF line ends into CR LF. A file that already has CR LF line ends is left as it is.</source>
        <translation>„Text formatieren“: reine LF-Zeilenenden in CR LF umwandeln. Eine Datei, die schon Zeilenenden CR LF hat, bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>&quot;Add Zeros&quot;: fill the one- to nine-digit values of the :25: and :28: lines with leading zeros to ten digits. With --format-text, runs second.</source>
        <translation>„Nullen auffüllen“: die ein- bis neunstelligen Werte der Zeilen :25: und :28: mit führenden Nullen auf zehn Ziffern auffüllen. Zusammen mit --format-text läuft es danach.</translation>
    </message>
    <message>
        <source>Rewrite every FILE in place, atomically, in its own encoding and keeping its permissions.</source>
        <translation>Jede FILE an ihrer Stelle neu schreiben, atomar, in ihrer eigenen Kodierung und mit ihren Zugriffsrechten.</translation>
    </message>
    <message>
        <source>Say which files the commands would change and how; write nothing.</source>
        <translation>Melden, welche Dateien die Befehle wie ändern würden; nichts schreiben.</translation>
    </message>
    <message>
        <source>With --in-place, keep the original of a rewritten FILE as FILE.orig (--backup=SUFFIX: FILE and SUFFIX). An existing backup is not replaced, and its FILE not rewritten, without --force.</source>
        <translation>Mit --in-place das Original einer neu geschriebenen FILE als FILE.orig behalten (--backup=SUFFIX: FILE und SUFFIX). Eine vorhandene Sicherung wird ohne --force nicht ersetzt und ihre FILE nicht neu geschrieben.</translation>
    </message>
    <message>
        <source>With --backup, replace a backup left by an earlier run.</source>
        <translation>Mit --backup eine Sicherung eines früheren Laufs ersetzen.</translation>
    </message>
    <message>
        <source>A written file keeps the modification time of its FILE.</source>
        <translation>Eine geschriebene Datei behält die Änderungszeit ihrer FILE.</translation>
    </message>
    <message>
        <source>Check every FILE as an import would and list its problems on standard error, one a line. Exit status 1 when a file has an error.</source>
        <translation>Jede FILE wie ein Import prüfen und ihre Probleme auf der Standardfehlerausgabe auflisten, eines je Zeile. Exit-Status 1, wenn eine Datei einen Fehler hat.</translation>
    </message>
    <message>
        <source>Write the entries of FILE as json or csv, or its statements as mt940 (MT942 for interim reports) or as an ISO 20022 camt.053.001.08 document (camt053; camt052 for MT942 interim reports), to standard output, or OUTPUT with -o.</source>
        <translation>Die Buchungen von FILE als json oder csv schreiben oder ihre Kontoauszüge als mt940 (MT942 für Umsatzinformationen) oder als ISO-20022-Dokument camt.053.001.08 (camt053; camt052 für MT942-Umsatzinformationen), auf die Standardausgabe oder mit -o nach OUTPUT.</translation>
    </message>
    <message>
        <source>With --export mt940: sta (the default) for the .STA files of accounting imports, swift for SWIFT&apos;s FIN messages.</source>
        <translation>Mit --export mt940: sta (Standard) für die .STA-Dateien von Buchhaltungsimporten, swift für FIN-Nachrichten von SWIFT.</translation>
    </message>
    <message>
        <source>With --export mt940: swift (the default) spells out umlauts and ß, latin1 writes ISO-8859-1 and keeps them.</source>
        <translation>Mit --export mt940: swift (Standard) schreibt Umlaute und ß aus, latin1 schreibt ISO-8859-1 und behält sie.</translation>
    </message>
    <message>
        <source>With --check or --export, read MT940 text that is not UTF-8 in the code page NAME (ISO-8859-2, windows-1250, IBM852, ...) rather than ISO-8859-1.</source>
        <translation>Mit --check oder --export MT940-Text, der nicht UTF-8 ist, in der Codepage NAME lesen (ISO-8859-2, windows-1250, IBM852, ...) statt in ISO-8859-1.</translation>
    </message>
    <message>
        <source>Statement files; none, or &apos;-&apos;, reads standard input and writes standard output.</source>
        <translation>Kontoauszugsdateien; keine oder &apos;-&apos; liest die Standardeingabe und schreibt die Standardausgabe.</translation>
    </message>
    <message>
        <source>choose --format-text, --add-zeros or both</source>
        <translation>--format-text, --add-zeros oder beide wählen</translation>
    </message>
    <message>
        <source>--encoding reads statements: it goes with --check or --export</source>
        <translation>--encoding liest Kontoauszüge: es ist nur mit --check oder --export möglich</translation>
    </message>
    <message>
        <source>--encoding: &apos;%1&apos; is not an encoding known here</source>
        <translation>--encoding: &apos;%1&apos; ist hier keine bekannte Kodierung</translation>
    </message>
    <message>
        <source>-o and --in-place exclude each other</source>
        <translation>-o und --in-place schließen einander aus</translation>
    </message>
    <message>
        <source>--in-place rewrites files: name them, standard input cannot be rewritten</source>
        <translation>--in-place schreibt Dateien neu: nennen Sie sie, die Standardeingabe kann nicht neu geschrieben werden</translation>
    </message>
    <message>
        <source>several files need --in-place</source>
        <translation>mehrere Dateien brauchen --in-place</translation>
    </message>
    <message>
        <source>-o needs a file name, or &apos;-&apos; for standard output</source>
        <translation>-o braucht einen Dateinamen oder &apos;-&apos; für die Standardausgabe</translation>
    </message>
    <message>
        <source>-j needs a whole number of at least 1, not &apos;%1&apos;</source>
        <translation>-j braucht eine ganze Zahl ab 1, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>-q and -v exclude each other</source>
        <translation>-q und -v schließen einander aus</translation>
    </message>
    <message>
        <source>--backup keeps the original of a file rewritten in place: it needs --in-place</source>
        <translation>--backup behält das Original einer an ihrer Stelle neu geschriebenen Datei: es ist nur mit --in-place möglich</translation>
    </message>
    <message>
        <source>--backup=SUFFIX needs a suffix without &apos;/&apos;, not &apos;%1&apos;</source>
        <translation>--backup=SUFFIX braucht eine Endung ohne &apos;/&apos;, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--force replaces backups: it needs --backup</source>
        <translation>--force ersetzt Sicherungen: es ist nur mit --backup möglich</translation>
    </message>
    <message>
        <source>would change: </source>
        <translation>würde sich ändern: </translation>
    </message>
    <message>
        <source>no change: </source>
        <translation>keine Änderung: </translation>
    </message>
    <message>
        <source>left as it was</source>
        <translation>blieb, wie sie war</translation>
    </message>
    <message>
        <source>rewritten, the original kept as </source>
        <translation>neu geschrieben, das Original behalten als </translation>
    </message>
    <message>
        <source>written to </source>
        <translation>geschrieben nach </translation>
    </message>
    <message>
        <source>written to standard output</source>
        <translation>auf die Standardausgabe geschrieben</translation>
    </message>
    <message>
        <source>not converted: </source>
        <translation>nicht umgewandelt: </translation>
    </message>
    <message>
        <source>line ends not converted (the file already has CR LF line ends)</source>
        <translation>Zeilenenden nicht umgewandelt (die Datei hat schon Zeilenenden CR LF)</translation>
    </message>
    <message>
        <source>%1: %2 would change, %3 unchanged, %4 failed</source>
        <extracomment>The closing line of a run over many files: &quot;24 files: 7 changed, 16 unchanged, 1 failed&quot;.</extracomment>
        <translation>%1: %2 würden sich ändern, %3 unverändert, %4 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1: %2 changed, %3 unchanged, %4 failed</source>
        <translation>%1: %2 geändert, %3 unverändert, %4 fehlgeschlagen</translation>
    </message>
    <message>
        <source>kestrelbrookline-batch: %1
Try &apos;kestrelbrookline-batch --help&apos; for more information.
</source>
        <extracomment>%1 is what is wrong with the command line.</extracomment>
        <translation>kestrelbrookline-batch: %1
Mehr dazu mit &apos;kestrelbrookline-batch --help&apos;.
</translation>
    </message>
    <message>
        <source>not replaced: another program changed it while it was converted</source>
        <translation>nicht ersetzt: ein anderes Programm hat sie während der Umwandlung geändert</translation>
    </message>
    <message>
        <source>cannot open: </source>
        <translation>kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>cannot write: </source>
        <translation>kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>not written: it is read-only</source>
        <translation>nicht geschrieben: sie ist schreibgeschützt</translation>
    </message>
    <message>
        <source>not rewritten: cannot keep a backup: </source>
        <translation>nicht neu geschrieben: keine Sicherung möglich: </translation>
    </message>
    <message>
        <source>not rewritten: its backup %1 already exists (--force replaces it)</source>
        <translation>nicht neu geschrieben: ihre Sicherung %1 gibt es schon (--force ersetzt sie)</translation>
    </message>
    <message>
        <source>not rewritten: its backup %1 already exists and is not a regular file (--force replaces it)</source>
        <translation>nicht neu geschrieben: ihre Sicherung %1 gibt es schon, und sie ist keine reguläre Datei (--force ersetzt sie)</translation>
    </message>
    <message>
        <source>not rewritten: cannot replace its backup: </source>
        <translation>nicht neu geschrieben: ihre Sicherung kann nicht ersetzt werden: </translation>
    </message>
    <message>
        <source>cannot keep the modification time: </source>
        <translation>die Änderungszeit kann nicht behalten werden: </translation>
    </message>
    <message>
        <source>not written: it is a named pipe that nothing reads</source>
        <translation>nicht geschrieben: es ist eine benannte Pipe, die niemand liest</translation>
    </message>
    <message>
        <source>cannot read: </source>
        <translation>kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>not converted: it is ISO 20022 XML or a ZIP file, not MT940 text (--check and --export read it)</source>
        <translation>nicht umgewandelt: es ist ISO-20022-XML oder eine ZIP-Datei, kein MT940-Text (--check und --export lesen sie)</translation>
    </message>
    <message>
        <source>cannot read: its size changed while it was read</source>
        <translation>kann nicht gelesen werden: ihre Größe hat sich beim Lesen geändert</translation>
    </message>
    <message>
        <source>cannot decode: </source>
        <translation>kann nicht dekodiert werden: </translation>
    </message>
    <message>
        <source>cannot encode: </source>
        <translation>kann nicht kodiert werden: </translation>
    </message>
    <message>
        <source>input file is output file</source>
        <translation>Eingabedatei ist Ausgabedatei</translation>
    </message>
    <message>
        <source>cannot read: another program changed it while it was read</source>
        <translation>kann nicht gelesen werden: ein anderes Programm hat sie beim Lesen geändert</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>%1: %2 and %3 in all; the first %4 are listed</source>
        <extracomment>%1 the file, %2 &quot;12,000 errors&quot;, %3 &quot;1 warning&quot;, %4 the count listed, &quot;10,000&quot;.</extracomment>
        <translation>%1: %2 und %3 insgesamt; die ersten %4 sind aufgelistet</translation>
    </message>
    <message>
        <source>SOURCE_DATE_EPOCH is not a number of seconds since 1970: &apos;%1&apos;</source>
        <translation>SOURCE_DATE_EPOCH ist keine Anzahl Sekunden seit 1970: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not written: it is ISO 20022 camt already; --export camt053 and camt052 write MT940 statements and MT942 reports as camt</source>
        <translation>nicht geschrieben: es ist schon ISO-20022-camt; --export camt053 und camt052 schreiben MT940-Kontoauszüge und MT942-Umsatzinformationen als camt</translation>
    </message>
    <message>
        <source>not written: it holds no statement</source>
        <translation>nicht geschrieben: sie enthält keinen Kontoauszug</translation>
    </message>
    <message>
        <source>not written: it has errors (listed above); --check lists them all</source>
        <translation>nicht geschrieben: sie hat Fehler (oben aufgelistet); --check listet alle auf</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>zu groß</translation>
    </message>
    <message>
        <source>cannot be read a second time</source>
        <translation>kann kein zweites Mal gelesen werden</translation>
    </message>
    <message>
        <source>: give its encoding with --encoding</source>
        <translation>: geben Sie ihre Kodierung mit --encoding an</translation>
    </message>
    <message>
        <source>not read: </source>
        <translation>nicht gelesen: </translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>nicht geschrieben: </translation>
    </message>
    <message>
        <source>With --export mt940: write the statements even where the check finds errors (they are still listed, and the exit status is 1).</source>
        <translation>Mit --export mt940: die Kontoauszüge auch dann schreiben, wenn die Prüfung Fehler findet (sie werden trotzdem aufgelistet, und der Exit-Status ist 1).</translation>
    </message>
    <message>
        <source>not written: it has errors (listed above); --allow-errors writes it all the same</source>
        <translation>nicht geschrieben: sie hat Fehler (oben aufgelistet); --allow-errors schreibt sie trotzdem</translation>
    </message>
    <message>
        <source>Converts bank statement files (SWIFT MT940 style tagged lines) the way the buttons
of Kestrelbrookline Converter do, for scripts and scheduled jobs.
--check and --export also read ISO 20022 camt.053 / camt.052 statements
(XML, or ZIP files of them), as banks send them.
Exit status: 0 when every file was converted, 1 when any failed (the others are
still converted, the failed ones left as they were), 2 for a usage error.
With --dry-run: 0 when no file would change, 3 when some file would change,
1 when any failed.</source>
        <translation>Wandelt Kontoauszugsdateien (Zeilen mit Feldkennungen im Stil von SWIFT MT940) so um
wie die Schaltflächen von Kestrelbrookline Converter, für Skripte und geplante Aufträge.
--check und --export lesen auch Kontoauszüge in ISO 20022 camt.053 / camt.052
(XML oder ZIP-Dateien davon), wie Banken sie senden.
Exit-Status: 0, wenn jede Datei umgewandelt wurde, 1, wenn eine fehlschlug (die anderen
werden trotzdem umgewandelt, die fehlgeschlagenen bleiben, wie sie waren), 2 bei falschem Aufruf.
Mit --dry-run: 0, wenn sich keine Datei ändern würde, 3, wenn sich eine ändern würde,
1, wenn eine fehlschlug.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>it is a PDF document, neither MT940 text nor camt (ISO 20022 XML, or a ZIP file of it)</source>
        <translation>sie ist ein PDF-Dokument, weder MT940-Text noch camt (ISO-20022-XML oder eine ZIP-Datei davon)</translation>
    </message>
    <message>
        <source>it is binary data, neither MT940 text nor camt (ISO 20022 XML, or a ZIP file of it)</source>
        <translation>sie enthält Binärdaten, weder MT940-Text noch camt (ISO-20022-XML oder eine ZIP-Datei davon)</translation>
    </message>
    <message>
        <source>it is text, but neither MT940 (it has no field such as :20:) nor camt (ISO 20022 XML)</source>
        <translation>sie ist Text, aber weder MT940 (sie hat kein Feld wie :20:) noch camt (ISO-20022-XML)</translation>
    </message>
    <message>
        <source>not read: it holds no statement (Stmt) or report (Rpt)</source>
        <translation>nicht gelesen: sie enthält keinen Kontoauszug (Stmt) und keine Umsatzinformation (Rpt)</translation>
    </message>
    <message>
        <source>With --export csv: rfc4180 (the default) for scripts, or spreadsheet for a spreadsheet under this computer&apos;s regional settings (their decimal mark, a semicolon between cells where that is a comma, dates as they write them).</source>
        <translation>Mit --export csv: rfc4180 (Standard) für Skripte oder spreadsheet für eine Tabellenkalkulation mit den Regionaleinstellungen dieses Computers (deren Dezimalzeichen, ein Semikolon zwischen den Zellen, wo dieses ein Komma ist, Datumsangaben in deren Form).</translation>
    </message>
    <message>
        <source>--csv-style goes with --export csv only</source>
        <translation>--csv-style ist nur mit --export csv möglich</translation>
    </message>
    <message>
        <source>--csv-style is rfc4180 or spreadsheet, not &apos;%1&apos;</source>
        <translation>--csv-style ist rfc4180 oder spreadsheet, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Write the result to OUTPUT (&apos;-&apos; for standard output). One FILE only, but with --export: several, or a name ending in &apos;/&apos;, write each export into the folder OUTPUT, named after its FILE.</source>
        <translation>Das Ergebnis nach OUTPUT schreiben (&apos;-&apos; für die Standardausgabe). Nur eine FILE, doch mit --export: mehrere, oder ein Name, der auf &apos;/&apos; endet, legen jeden Export in den Ordner OUTPUT, benannt nach seiner FILE.</translation>
    </message>
    <message>
        <source>With --in-place, or --export into a folder, convert up to N files at a time (default: the number of processor cores).</source>
        <translation>Mit --in-place, oder --export in einen Ordner, bis zu N Dateien gleichzeitig umwandeln (Vorgabe: die Zahl der Prozessorkerne).</translation>
    </message>
    <message>
        <source>--export of several files writes into a folder: give it with -o FOLDER</source>
        <translation>--export mehrerer Dateien schreibt in einen Ordner: geben Sie ihn mit -o FOLDER an</translation>
    </message>
    <message>
        <source>--export into a folder names each export after its FILE: standard input has no name</source>
        <translation>--export in einen Ordner benennt jeden Export nach seiner FILE: die Standardeingabe hat keinen Namen</translation>
    </message>
    <message>
        <source>-o: &apos;%1&apos; is not a folder</source>
        <translation>-o: &apos;%1&apos; ist kein Ordner</translation>
    </message>
    <message>
        <source>not written: %1 is also the name of the export of %2</source>
        <translation>nicht geschrieben: %1 ist auch der Name des Exports von %2</translation>
    </message>
    <message>
        <source>not written: %1 is %2, which this run reads</source>
        <translation>nicht geschrieben: %1 ist %2, das dieser Lauf liest</translation>
    </message>
    <message>
        <source>not exported: </source>
        <translation>nicht exportiert: </translation>
    </message>
    <message>
        <source>%1: %2 exported, %3 failed</source>
        <extracomment>The closing line of an export of many files: &quot;31 files: 30 exported, 1 failed&quot;.</extracomment>
        <translation>%1: %2 exportiert, %3 fehlgeschlagen</translation>
    </message>
    <message>
        <source>No summary lines and no closing tally (errors are still shown); with --check, errors only.</source>
        <translation>Keine Zusammenfassungen und keine abschließende Zählung (Fehler werden weiter angezeigt); mit --check nur die Fehler.</translation>
    </message>
    <message>
        <source>Say also where the result of each file went, or that it was left as it was; with --check, one line a file.</source>
        <translation>Zusätzlich melden, wohin das Ergebnis jeder Datei ging oder dass sie blieb, wie sie war; mit --check eine Zeile je Datei.</translation>
    </message>
</context>
<context>
    <name>kbc::inbox</name>
    <message>
        <source>not published: it holds no statement</source>
        <translation>nicht veröffentlicht: sie enthält keinen Kontoauszug</translation>
    </message>
    <message>
        <source>not published: it has errors (listed with it); --publish-with-errors publishes them</source>
        <translation>nicht veröffentlicht: sie hat Fehler (mit ihr aufgelistet); --publish-with-errors veröffentlicht sie trotzdem</translation>
    </message>
    <message>
        <source>not published: a statement could not be written whole as MT940 (see its problems)</source>
        <translation>nicht veröffentlicht: ein Kontoauszug ließ sich nicht vollständig als MT940 schreiben (siehe seine Probleme)</translation>
    </message>
    <message>
        <source>--name makes a file name in OUTBOX: it cannot hold &apos;/&apos;</source>
        <translation>--name bildet einen Dateinamen in OUTBOX: er darf kein &apos;/&apos; enthalten</translation>
    </message>
    <message>
        <source>--name knows {account}, {date}, {number}, {source} and {kind}, not {%1}</source>
        <translation>--name kennt {account}, {date}, {number}, {source} und {kind}, nicht {%1}</translation>
    </message>
    <message>
        <source>--name needs a pattern, as {source}.sta</source>
        <translation>--name braucht ein Muster, etwa {source}.sta</translation>
    </message>
    <message>
        <source>statement %1 of %2</source>
        <extracomment>%1 the statement&apos;s number, %2 its account.</extracomment>
        <translation>Kontoauszug %1 des Kontos %2</translation>
    </message>
    <message>
        <source>%1 comes again: statement %2 came last, on %3</source>
        <extracomment>%1 &quot;statement 46 of DE89...&quot;, %2 the last number, %3 its date.</extracomment>
        <translation>%1 kommt erneut: zuletzt kam Kontoauszug %2 am %3</translation>
    </message>
    <message>
        <source>%1: statement %2 came last, on %3: %4 to %5 are missing</source>
        <extracomment>%1 &quot;statement 49 of DE89...&quot;, %2 the last number, %3 its date, %4 and %5 the numbers missing.</extracomment>
        <translation>%1: zuletzt kam Kontoauszug %2 am %3: %4 bis %5 fehlen</translation>
    </message>
    <message>
        <source>%1: opening %2 but statement %3 closed at %4 on %5</source>
        <extracomment>%1 &quot;statement 47 of DE89...&quot;, %2 its opening balance, %3 the last number, %4 its closing balance, %5 its date.</extracomment>
        <translation>%1: Anfangssaldo %2, aber Kontoauszug %3 endete am %5 mit %4</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version anzeigen.</translation>
    </message>
    <message>
        <source>Convert what is waiting in INBOX and exit, rather than watch it.</source>
        <translation>Umwandeln, was in INBOX wartet, und beenden, statt den Ordner zu überwachen.</translation>
    </message>
    <message>
        <source>A file has arrived once it has not changed for MS milliseconds (default 2000).</source>
        <translation>Eine Datei gilt als angekommen, wenn sie sich MS Millisekunden lang nicht geändert hat (Standard 2000).</translation>
    </message>
    <message>
        <source>Name the outputs by PATTERN, with {account}, {date} (of the closing balance), {number}, {source} (the arrival&apos;s name) and {kind} (940 or 942); default {source}.sta. An existing name is never replaced: -2, -3 ... are added.</source>
        <translation>Die Ausgaben nach MUSTER benennen, mit {account}, {date} (des Schlusssaldos), {number}, {source} (der Name der eingegangenen Datei) und {kind} (940 oder 942); Standard {source}.sta. Ein vorhandener Name wird nie ersetzt: -2, -3 ... werden angehängt.</translation>
    </message>
    <message>
        <source>Write one output per statement rather than one per arrival.</source>
        <translation>Eine Ausgabe je Kontoauszug schreiben statt einer je eingegangene Datei.</translation>
    </message>
    <message>
        <source>Move converted arrivals to DIR (default INBOX/archive/YYYY-MM).</source>
        <translation>Umgewandelte Dateien nach DIR verschieben (Standard INBOX/archive/JJJJ-MM).</translation>
    </message>
    <message>
        <source>Move refused arrivals to DIR (default INBOX/refused), each with NAME.txt of its reasons.</source>
        <translation>Zurückgewiesene Dateien nach DIR verschieben (Standard INBOX/refused), jede mit NAME.txt ihrer Gründe.</translation>
    </message>
    <message>
        <source>Keep the journal in FILE (default $XDG_STATE_HOME/kestrelbrookline/inbox.sqlite).</source>
        <translation>Das Journal in FILE führen (Standard $XDG_STATE_HOME/kestrelbrookline/inbox.sqlite).</translation>
    </message>
    <message>
        <source>Publish an arrival whose statements have errors, recording them, rather than refuse it.</source>
        <translation>Eine Datei mit fehlerhaften Kontoauszügen veröffentlichen und die Fehler festhalten, statt sie zurückzuweisen.</translation>
    </message>
    <message>
        <source>Convert an arrival whose content was published before.</source>
        <translation>Eine Datei umwandeln, deren Inhalt schon einmal veröffentlicht wurde.</translation>
    </message>
    <message>
        <source>Refuse a statement that does not follow the last one of its account (number or balance), rather than publish it with a warning.</source>
        <translation>Einen Kontoauszug zurückweisen, der nicht an den letzten seines Kontos anschließt (Nummer oder Saldo), statt ihn mit einer Warnung zu veröffentlichen.</translation>
    </message>
    <message>
        <source>MT940 arrivals: &quot;Format text&quot;, bare LF line ends become CR LF.</source>
        <translation>MT940-Dateien: „Text formatieren“, reine LF-Zeilenenden werden zu CR LF.</translation>
    </message>
    <message>
        <source>&quot;Add Zeros&quot;: fill the :25: and :28: values with leading zeros to ten digits.</source>
        <translation>„Nullen auffüllen“: die Werte von :25: und :28: mit führenden Nullen auf zehn Ziffern auffüllen.</translation>
    </message>
    <message>
        <source>camt arrivals: sta (the default) for the .STA files of accounting imports, swift for SWIFT&apos;s FIN messages.</source>
        <translation>camt-Dateien: sta (Standard) für die .STA-Dateien von Buchhaltungsimporten, swift für die FIN-Nachrichten von SWIFT.</translation>
    </message>
    <message>
        <source>camt arrivals: swift (the default) spells out umlauts and ß, latin1 writes ISO-8859-1.</source>
        <translation>camt-Dateien: swift (Standard) schreibt Umlaute und ß aus, latin1 schreibt ISO-8859-1.</translation>
    </message>
    <message>
        <source>Say only what went wrong.</source>
        <translation>Nur melden, was schiefging.</translation>
    </message>
    <message>
        <source>Show the latest arrivals of the journal, refusals not mended first. Exit status 1 while one is not mended.</source>
        <translation>Die letzten Eingänge des Journals anzeigen, nicht berichtigte Zurückweisungen zuerst. Exit-Status 1, solange eine nicht berichtigt ist.</translation>
    </message>
    <message>
        <source>With --status, for scripts.</source>
        <translation>Mit --status, für Skripte.</translation>
    </message>
    <message>
        <source>--mt940-form is sta or swift, not &apos;%1&apos;</source>
        <translation>--mt940-form ist sta oder swift, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--charset is swift or latin1, not &apos;%1&apos;</source>
        <translation>--charset ist swift oder latin1, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--settle needs a whole number of milliseconds, not &apos;%1&apos;</source>
        <translation>--settle braucht eine ganze Zahl von Millisekunden, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Watches INBOX and turns every bank statement file that arrives there (camt.053 / camt.052 as XML or ZIP, or MT940) into the MT940 of an accounting import in OUTBOX, exactly once, checked and recorded in a journal. What it cannot convert is put aside with its reasons.
Exit status: 0 when every arrival was published, 1 when any was refused or could not be published, 2 for a usage error.</source>
        <translation>Überwacht INBOX und macht aus jeder dort eingehenden Kontoauszugsdatei (camt.053 / camt.052 als XML oder ZIP, oder MT940) das MT940 eines Buchhaltungsimports in OUTBOX, genau einmal, geprüft und in einem Journal festgehalten. Was sich nicht umwandeln lässt, wird mit seinen Gründen beiseitegelegt.
Exit-Status: 0, wenn jede Datei veröffentlicht wurde, 1, wenn eine zurückgewiesen wurde oder nicht veröffentlicht werden konnte, 2 bei falschem Aufruf.</translation>
    </message>
    <message>
        <source>The folder the bank&apos;s files arrive in.</source>
        <translation>Der Ordner, in dem die Dateien der Bank eingehen.</translation>
    </message>
    <message>
        <source>The folder the import reads MT940 from.</source>
        <translation>Der Ordner, aus dem der Import MT940 liest.</translation>
    </message>
    <message>
        <source>--json goes with --status</source>
        <translation>--json ist nur mit --status möglich</translation>
    </message>
    <message>
        <source>--status reads the journal: it takes no INBOX or OUTBOX</source>
        <translation>--status liest das Journal: es nimmt weder INBOX noch OUTBOX</translation>
    </message>
    <message>
        <source>name INBOX and OUTBOX</source>
        <translation>INBOX und OUTBOX angeben</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>cannot make its lock file %1</source>
        <translation>seine Sperrdatei %1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>another kestrelbrookline-inbox (process %1) is converting this folder; one at a time</source>
        <extracomment>%1 the process id of the other program.</extracomment>
        <translation>ein anderes kestrelbrookline-inbox (Prozess %1) wandelt diesen Ordner schon um; es kann nur eines gleichzeitig laufen</translation>
    </message>
    <message>
        <source>not converted: the journal cannot record it: %1</source>
        <translation>nicht umgewandelt: das Journal kann sie nicht festhalten: %1</translation>
    </message>
    <message>
        <source>not published: it does not follow the last statement (--strict-continuity)</source>
        <translation>nicht veröffentlicht: sie schließt nicht an den letzten Kontoauszug an (--strict-continuity)</translation>
    </message>
    <message>
        <source>not published: the journal cannot record it: %1</source>
        <translation>nicht veröffentlicht: das Journal kann sie nicht festhalten: %1</translation>
    </message>
    <message>
        <source>published as %1 (%2, %3)</source>
        <extracomment>%1 the output&apos;s names, %2 &quot;3 statements&quot;, %3 &quot;120 entries&quot;.</extracomment>
        <translation>veröffentlicht als %1 (%2, %3)</translation>
    </message>
    <message>
        <source>not published yet: %1</source>
        <translation>noch nicht veröffentlicht: %1</translation>
    </message>
    <message>
        <source>OUTBOX not synced: %1</source>
        <translation>OUTBOX nicht auf den Datenträger geschrieben: %1</translation>
    </message>
    <message>
        <source>published, but the journal cannot record it: %1</source>
        <translation>veröffentlicht, aber das Journal kann sie nicht festhalten: %1</translation>
    </message>
    <message>
        <source>not moved to %1: %2</source>
        <translation>nicht nach %1 verschoben: %2</translation>
    </message>
    <message>
        <source>refused; put aside as %1</source>
        <translation>zurückgewiesen; beiseitegelegt als %1</translation>
    </message>
    <message>
        <source>its reasons not written to %1: %2</source>
        <translation>ihre Gründe nicht nach %1 geschrieben: %2</translation>
    </message>
    <message>
        <source>the same content as %1, published on %2 as %3: not published again (--again converts it)</source>
        <extracomment>%1 the earlier arrival&apos;s name, %2 when, %3 its outputs.</extracomment>
        <translation>derselbe Inhalt wie %1, veröffentlicht am %2 als %3: nicht erneut veröffentlicht (--again wandelt sie trotzdem um)</translation>
    </message>
    <message>
        <source>not published: %1; it stays in INBOX</source>
        <translation>nicht veröffentlicht: %1; sie bleibt in INBOX</translation>
    </message>
    <message>
        <source>not published: %1; it stays in INBOX and is tried again in %2 s</source>
        <translation>nicht veröffentlicht: %1; sie bleibt in INBOX und wird in %2 s erneut versucht</translation>
    </message>
    <message>
        <source>Refused, not mended (put the mended file back into INBOX):</source>
        <translation>Zurückgewiesen, nicht berichtigt (die berichtigte Datei wieder in INBOX legen):</translation>
    </message>
    <message>
        <source>No arrivals yet.</source>
        <translation>Noch keine Eingänge.</translation>
    </message>
    <message>
        <source>Latest arrivals:</source>
        <translation>Letzte Eingänge:</translation>
    </message>
    <message>
        <source>cannot catch SIGTERM</source>
        <translation>SIGTERM lässt sich nicht abfangen</translation>
    </message>
    <message>
        <source>cannot watch it: %1</source>
        <translation>lässt sich nicht überwachen: %1</translation>
    </message>
    <message>
        <source>the folder was removed or moved away</source>
        <translation>der Ordner wurde gelöscht oder verschoben</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>in Arbeit</translation>
    </message>
    <message>
        <source>published</source>
        <translation>veröffentlicht</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>zurückgewiesen</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>vanished</source>
        <translation>verschwunden</translation>
    </message>
    <message>
        <source>%1: cannot make its folder</source>
        <translation>%1: sein Ordner lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>%1: cannot open the journal: %2</source>
        <translation>%1: das Journal lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>%1: the journal is damaged</source>
        <translation>%1: das Journal ist beschädigt</translation>
    </message>
    <message>
        <source>%1: cannot bring the journal up to date: %2</source>
        <translation>%1: das Journal lässt sich nicht auf den neuen Stand bringen: %2</translation>
    </message>
    <message>
        <source>%1: THE JOURNAL WAS DAMAGED. It is kept as %2 and a new one is begun: arrivals converted before are not known to the new one as repeats, and continuity starts afresh.</source>
        <extracomment>Said loudly: the record of what was converted before is not in the new journal.</extracomment>
        <translation>%1: DAS JOURNAL WAR BESCHÄDIGT. Es bleibt als %2 erhalten, und ein neues wird begonnen: früher umgewandelte Dateien erkennt das neue nicht als Wiederholungen, und die Anschlussprüfung beginnt von vorn.</translation>
    </message>
    <message>
        <source>kestrelbrookline-inbox: %1
Try &apos;kestrelbrookline-inbox --help&apos; for more information.
</source>
        <extracomment>%1 is what is wrong with the command line.</extracomment>
        <translation>kestrelbrookline-inbox: %1
Mehr dazu mit &apos;kestrelbrookline-inbox --help&apos;.
</translation>
    </message>
    <message>
        <source>watching %1</source>
        <translation>überwacht %1</translation>
    </message>
    <message>
        <source>last arrival: %1, %2</source>
        <translation>letzter Eingang: %1, %2</translation>
    </message>
    <message>
        <source>%1 was refused</source>
        <extracomment>The title of the desktop notice; %1 the file&apos;s name.</extracomment>
        <translation>%1 wurde zurückgewiesen</translation>
    </message>
    <message>
        <source>not published: cannot encode it again: %1</source>
        <translation>nicht veröffentlicht: lässt sich nicht wieder codieren: %1</translation>
    </message>
    <message>
        <source>not read: it is a symbolic link; put the file itself into INBOX</source>
        <translation>nicht gelesen: es ist ein symbolischer Link; legen Sie die Datei selbst in die INBOX</translation>
    </message>
    <message>
        <source>not published yet: the journal cannot record it: %1</source>
        <translation>noch nicht veröffentlicht: das Journal kann es nicht festhalten: %1</translation>
    </message>
    <message>
        <source>not moved to %1: the journal cannot record it: %2</source>
        <translation>nicht nach %1 verschoben: das Journal kann es nicht festhalten: %2</translation>
    </message>
    <message>
        <source>%1 not synced: %2</source>
        <translation>%1 nicht auf die Platte geschrieben: %2</translation>
    </message>
    <message>
        <source>the journal cannot record why it waits: %1</source>
        <translation>das Journal kann nicht festhalten, warum sie wartet: %1</translation>
    </message>
    <message>
        <source>the journal cannot record it: %1</source>
        <translation>das Journal kann es nicht festhalten: %1</translation>
    </message>
    <message>
        <source>%1: cannot make its lock file: %2</source>
        <translation>%1: seine Sperrdatei lässt sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>%1: another kestrelbrookline-inbox (process %2) is using this journal; one at a time</source>
        <extracomment>%2 the process id of the other program.</extracomment>
        <translation>%1: ein anderes kestrelbrookline-inbox (Prozess %2) benutzt dieses Journal; nur eines zur Zeit</translation>
    </message>
    <message>
        <source>%1: cannot check the journal: %2</source>
        <translation>%1: das Journal lässt sich nicht prüfen: %2</translation>
    </message>
    <message>
        <source>%1: the journal is damaged, and cannot be set aside: %2</source>
        <translation>%1: das Journal ist beschädigt und lässt sich nicht beiseitelegen: %2</translation>
    </message>
    <message>
        <source>it is of version %1, written by a newer kestrelbrookline-inbox; this one knows up to %2</source>
        <extracomment>%1 and %2 are numbers of the journal&apos;s layout.</extracomment>
        <translation>es hat Version %1, geschrieben von einem neueren kestrelbrookline-inbox; dieses kennt bis %2</translation>
    </message>
</context>
<context>
    <name>kbc::iso20022</name>
    <message>
        <source>a statement could not be written whole (see its problems)</source>
        <translation>ein Kontoauszug konnte nicht vollständig geschrieben werden (siehe seine Probleme)</translation>
    </message>
    <message>
        <source>it holds no statement</source>
        <translation>sie enthält keinen Kontoauszug</translation>
    </message>
    <message>
        <source>line %1: an MT940 statement, not an MT942 interim report: write it with --export camt053</source>
        <translation>Zeile %1: ein MT940-Kontoauszug, keine MT942-Umsatzinformation: mit --export camt053 schreiben</translation>
    </message>
    <message>
        <source>line %1: an MT942 interim report, not an MT940 statement: write it with --export camt052</source>
        <translation>Zeile %1: eine MT942-Umsatzinformation, kein MT940-Kontoauszug: mit --export camt052 schreiben</translation>
    </message>
    <message>
        <source>line %1: the statement names no currency</source>
        <translation>Zeile %1: der Kontoauszug nennt keine Währung</translation>
    </message>
    <message>
        <source>:28C: sequence %1 is no page number of up to 5 digits: left out of StmtPgntn</source>
        <translation>:28C: Blatt %1 ist keine Seitennummer mit bis zu 5 Ziffern: in StmtPgntn weggelassen</translation>
    </message>
    <message>
        <source>:28C: statement number is not a number: left out of ElctrncSeqNb and LglSeqNb</source>
        <translation>:28C: Auszugsnummer ist keine Zahl: in ElctrncSeqNb und LglSeqNb weggelassen</translation>
    </message>
    <message>
        <source>:13D: is no date and time of the form YYMMDDhhmm+hhmm: left out of CreDtTm</source>
        <translation>:13D: ist kein Datum mit Uhrzeit der Form JJMMTThhmm+hhmm: in CreDtTm weggelassen</translation>
    </message>
    <message>
        <source>camt has no place for the :21: related reference: left out</source>
        <translation>camt hat keinen Platz für die Bezugsreferenz :21:: weggelassen</translation>
    </message>
    <message>
        <source>camt has no place for the :34F: floor limit: left out</source>
        <translation>camt hat keinen Platz für die Betragsgrenze :34F:: weggelassen</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>has a sign: camt gives the direction in CdtDbtInd</source>
        <translation>hat ein Vorzeichen: camt gibt die Richtung in CdtDbtInd an</translation>
    </message>
    <message>
        <source>is not a decimal number with a point</source>
        <translation>ist keine Dezimalzahl mit Punkt</translation>
    </message>
    <message>
        <source>has more digits than can be added up exactly</source>
        <translation>hat mehr Ziffern, als sich genau addieren lassen</translation>
    </message>
    <message>
        <source>not written: the check finds </source>
        <translation>nicht geschrieben: die Prüfung findet </translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>nicht geschrieben: </translation>
    </message>
    <message>
        <source>it holds a document type declaration (DOCTYPE), which ISO 20022 messages never have</source>
        <translation>sie enthält eine Dokumenttyp-Deklaration (DOCTYPE), die ISO-20022-Nachrichten nie haben</translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1: %2)</source>
        <translation>es ist kein wohlgeformtes XML (Zeile %1: %2)</translation>
    </message>
    <message>
        <source>it is XML, but not an ISO 20022 message (it has no Document element)</source>
        <translation>es ist XML, aber keine ISO-20022-Nachricht (es hat kein Element Document)</translation>
    </message>
    <message>
        <source>amount &quot;%1&quot; %2</source>
        <translation>Betrag „%1“ %2</translation>
    </message>
    <message>
        <source>date &quot;%1&quot; is not a date of the form YYYY-MM-DD</source>
        <translation>Datum „%1“ ist kein Datum der Form JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>it is XML, but not an ISO 20022 message (its Document is in the namespace %1)</source>
        <translation>es ist XML, aber keine ISO-20022-Nachricht (sein Document steht im Namensraum %1)</translation>
    </message>
    <message>
        <source>its Document element is empty</source>
        <translation>sein Element Document ist leer</translation>
    </message>
    <message>
        <source>a %1 notification, not a statement or report</source>
        <translation>eine Benachrichtigung %1, kein Kontoauszug und keine Umsatzinformation</translation>
    </message>
    <message>
        <source>an ISO 20022 message with %1, not a statement or report</source>
        <translation>eine ISO-20022-Nachricht mit %1, kein Kontoauszug und keine Umsatzinformation</translation>
    </message>
    <message>
        <source>a %1 message, not a statement or report</source>
        <translation>eine Nachricht %1, kein Kontoauszug und keine Umsatzinformation</translation>
    </message>
    <message>
        <source>%1 is not a version this program knows (camt.05x.001.02 to .13): read as those are</source>
        <translation>%1 ist keine Version, die dieses Programm kennt (camt.05x.001.02 bis .13): wie diese gelesen</translation>
    </message>
    <message>
        <source>balance %1 has no CdtDbtInd: read as a credit</source>
        <translation>Saldo %1 hat kein CdtDbtInd: als Haben gelesen</translation>
    </message>
    <message>
        <source>balance %1 has CdtDbtInd &quot;%2&quot;, neither CRDT nor DBIT: read as a credit</source>
        <translation>Saldo %1 hat CdtDbtInd „%2“, weder CRDT noch DBIT: als Haben gelesen</translation>
    </message>
    <message>
        <source>entry has no CdtDbtInd</source>
        <translation>Buchung hat kein CdtDbtInd</translation>
    </message>
    <message>
        <source>entry has CdtDbtInd &quot;%1&quot;, neither CRDT nor DBIT</source>
        <translation>Buchung hat CdtDbtInd „%1“, weder CRDT noch DBIT</translation>
    </message>
    <message>
        <source>entry status &quot;%1&quot; is not BOOK, PDNG or INFO: read as information</source>
        <translation>Buchungsstatus „%1“ ist nicht BOOK, PDNG oder INFO: als Information gelesen</translation>
    </message>
    <message>
        <source>entry has no Sts: read as booked</source>
        <translation>Buchung hat kein Sts: als gebucht gelesen</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>its member %1 cannot be read: %2</source>
        <translation>ihr Eintrag %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>its member %1 is damaged: %2</source>
        <translation>ihr Eintrag %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>its member %1 inflates to more than the %2 limit</source>
        <translation>ihr Eintrag %1 entpackt sich auf mehr als die Grenze von %2</translation>
    </message>
    <message>
        <source>it cannot be read as a ZIP file: </source>
        <translation>sie kann nicht als ZIP-Datei gelesen werden: </translation>
    </message>
    <message>
        <source>it is not a readable ZIP file: </source>
        <translation>sie ist keine lesbare ZIP-Datei: </translation>
    </message>
    <message>
        <source>its member %1 is encrypted</source>
        <translation>ihr Eintrag %1 ist verschlüsselt</translation>
    </message>
    <message>
        <source>its members inflate to more than the %1 limit of all together</source>
        <translation>ihre Einträge entpacken sich auf mehr als die Grenze von %1 für alle zusammen</translation>
    </message>
    <message>
        <source>its member %1 is itself a ZIP file, which is not read</source>
        <translation>ihr Eintrag %1 ist selbst eine ZIP-Datei, die nicht gelesen wird</translation>
    </message>
    <message>
        <source>member %1 is not XML: skipped</source>
        <translation>Eintrag %1 ist kein XML: übersprungen</translation>
    </message>
    <message>
        <source>member %1 skipped: %2</source>
        <translation>Eintrag %1 übersprungen: %2</translation>
    </message>
    <message>
        <source>it is a ZIP file without a camt.053 or camt.052 member</source>
        <translation>es ist eine ZIP-Datei ohne Eintrag camt.053 oder camt.052</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; camt&apos;s %3 takes %4: cut after %4</source>
        <translation>%1 ist %2 Zeichen lang; %3 in camt fasst %4: nach %4 abgeschnitten</translation>
    </message>
    <message>
        <source>%1 holds U+%2, which XML cannot carry: written as a space</source>
        <translation>%1 enthält U+%2, das XML nicht tragen kann: als Leerzeichen geschrieben</translation>
    </message>
    <message>
        <source>the statement&apos;s :86: information</source>
        <translation>die Information :86: des Kontoauszugs</translation>
    </message>
    <message>
        <source>the :20: reference with the :28C: number</source>
        <translation>die Referenz :20: mit der Nummer :28C:</translation>
    </message>
    <message>
        <source>the :25: account</source>
        <translation>das Konto :25:</translation>
    </message>
    <message>
        <source>the :61: bank reference</source>
        <translation>die Bankreferenz :61:</translation>
    </message>
    <message>
        <source>the :86: booking text ?00</source>
        <translation>der Buchungstext :86: ?00</translation>
    </message>
    <message>
        <source>the :61: type with the :86: GVC</source>
        <translation>der Buchungsschlüssel :61: mit dem GVC :86:</translation>
    </message>
    <message>
        <source>the :86: KREF+ or :61: customer reference</source>
        <translation>die Kundenreferenz :86: KREF+ oder :61:</translation>
    </message>
    <message>
        <source>the :86: EREF+ or :61: customer reference</source>
        <translation>die Kundenreferenz :86: EREF+ oder :61:</translation>
    </message>
    <message>
        <source>the :86: MREF+ mandate reference</source>
        <translation>die Mandatsreferenz :86: MREF+</translation>
    </message>
    <message>
        <source>the :86: remittance information</source>
        <translation>der Verwendungszweck :86:</translation>
    </message>
    <message>
        <source>the :61: supplementary details</source>
        <translation>die ergänzenden Angaben :61:</translation>
    </message>
    <message>
        <source>the :86: name</source>
        <translation>der Name :86:</translation>
    </message>
    <message>
        <source>the :86: CRED+ creditor identifier</source>
        <translation>die Gläubiger-ID :86: CRED+</translation>
    </message>
    <message>
        <source>the :86: account ?31</source>
        <translation>das Konto :86: ?31</translation>
    </message>
    <message>
        <source>the :86: bank code ?30</source>
        <translation>die Bankleitzahl :86: ?30</translation>
    </message>
    <message>
        <source>the text could not be written</source>
        <translation>der Text konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>it has errors</source>
        <translation>sie hat Fehler</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>it declares no encoding and is not UTF-8 (line %1)</source>
        <translation>sie gibt keine Kodierung an und ist nicht UTF-8 (Zeile %1)</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>its %1 is in the namespace %2, its Document in none</source>
        <translation>ihr %1 steht im Namensraum %2, ihr Document in keinem</translation>
    </message>
    <message>
        <source>its %1 is in no namespace, its Document in %2</source>
        <translation>ihr %1 steht in keinem Namensraum, ihr Document in %2</translation>
    </message>
    <message>
        <source>its %1 is in the namespace %2, not in its Document&apos;s (%3)</source>
        <translation>ihr %1 steht im Namensraum %2, nicht in dem ihres Document (%3)</translation>
    </message>
    <message>
        <source>its Document is a %1, but holds %2 in place of %3</source>
        <translation>ihr Document ist eine %1, enthält aber %2 statt %3</translation>
    </message>
    <message>
        <source>its member %1: </source>
        <translation>ihr Eintrag %1: </translation>
    </message>
</context>
<context>
    <name>kbc::platform</name>
    <message>
        <source>The symbolic link %1 belongs to another user in a folder that everyone may write to, and is not followed</source>
        <translation>Die symbolische Verknüpfung %1 gehört einem anderen Benutzer in einem Ordner, in den alle schreiben dürfen, und wird nicht verfolgt</translation>
    </message>
    <message>
        <source>Another program put a symbolic link in the file&apos;s place</source>
        <translation>Ein anderes Programm hat eine symbolische Verknüpfung an die Stelle der Datei gesetzt</translation>
    </message>
    <message>
        <source>The file is read-only</source>
        <translation>Die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Another program made a file of this name while this one was being written</source>
        <translation>Ein anderes Programm hat eine Datei dieses Namens angelegt, während diese geschrieben wurde</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Die Datei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>The file was changed by another program since it was read</source>
        <translation>Die Datei wurde von einem anderen Programm geändert, seit sie gelesen wurde</translation>
    </message>
    <message>
        <source>Another program wrote to the file while it was being replaced: it holds the new content without what that program wrote</source>
        <translation>Ein anderes Programm hat in die Datei geschrieben, während sie ersetzt wurde: sie enthält den neuen Inhalt ohne das, was jenes Programm schrieb</translation>
    </message>
    <message>
        <source>Line %1 holds the character &quot;%2&quot; (U+%3), which %4 cannot hold</source>
        <translation>Zeile %1 enthält das Zeichen „%2“ (U+%3), das %4 nicht darstellen kann</translation>
    </message>
    <message>
        <source>looks like</source>
        <translation>sieht aus wie</translation>
    </message>
    <message>
        <source>is marked as</source>
        <translation>ist gekennzeichnet als</translation>
    </message>
    <message>
        <source>The file %1 %2 but holds an odd number of bytes</source>
        <translation>Die Datei %1 %2, enthält aber eine ungerade Zahl von Bytes</translation>
    </message>
    <message>
        <source>The file %1 %2 but is not valid UTF-16 (a surrogate without its pair)</source>
        <translation>Die Datei %1 %2, ist aber kein gültiges UTF-16 (ein Surrogat ohne sein Gegenstück)</translation>
    </message>
    <message>
        <source>The file starts with a UTF-8 byte order mark but is not valid UTF-8</source>
        <translation>Die Datei beginnt mit einer UTF-8-Bytereihenfolgemarke, ist aber kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>No file name was given</source>
        <translation>Es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8</source>
        <translation>Die Datei ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>%1 is not an encoding known here</source>
        <translation>%1 ist hier keine bekannte Kodierung</translation>
    </message>
    <message>
        <source>The file does not read as %1 byte for byte: saving it would change it</source>
        <translation>Die Datei liest sich nicht Byte für Byte als %1: Speichern würde sie ändern</translation>
    </message>
    <message>
        <source>the file is not UTF-8 and was read as ISO-8859-1, but its byte 0x%1 suggests %2</source>
        <translation>die Datei ist kein UTF-8 und wurde als ISO-8859-1 gelesen, aber ihr Byte 0x%1 deutet auf %2</translation>
    </message>
    <message>
        <source>Windows-1250 or CP852</source>
        <translation>Windows-1250 oder CP852</translation>
    </message>
    <message>
        <source>ISO-8859-2 or Windows-1250</source>
        <translation>ISO-8859-2 oder Windows-1250</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8</source>
        <translation>Der Text ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>it is a directory</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a named pipe (FIFO)</source>
        <translation>es ist eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>es ist ein Gerät</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than the %1 MB limit</source>
        <translation>sie ist größer als die Grenze von %1 MB</translation>
    </message>
    <message>
        <source>another program kept changing it while it was read</source>
        <translation>ein anderes Programm hat sie beim Lesen immer wieder geändert</translation>
    </message>
    <message>
        <source>it was cut short while it was read</source>
        <translation>sie wurde beim Lesen gekürzt</translation>
    </message>
    <message>
        <source>mixed</source>
        <extracomment>The line ends of a document: &quot;Line ends: mixed&quot; in the status bar.</extracomment>
        <translation>gemischt</translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>The line ends of a document without any: &quot;Line ends: none&quot;.</extracomment>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>kbc::statements</name>
    <message>
        <source>is missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>has no decimal comma</source>
        <translation>hat kein Dezimalkomma</translation>
    </message>
    <message>
        <source>has no digit before its decimal comma</source>
        <translation>hat keine Ziffer vor dem Dezimalkomma</translation>
    </message>
    <message>
        <source>is not a number (digits with one decimal comma)</source>
        <translation>ist keine Zahl (Ziffern mit einem Dezimalkomma)</translation>
    </message>
    <message>
        <source>has more digits than can be added up exactly</source>
        <translation>hat mehr Ziffern, als sich genau addieren lassen</translation>
    </message>
    <message>
        <source>statement has no %1</source>
        <translation>Kontoauszug hat kein %1</translation>
    </message>
    <message>
        <source>statement has neither LglSeqNb nor ElctrncSeqNb: it has no number</source>
        <translation>Kontoauszug hat weder LglSeqNb noch ElctrncSeqNb: er hat keine Nummer</translation>
    </message>
    <message>
        <source>%1 is in %2, %3 in %4</source>
        <translation>%1 ist in %2, %3 in %4</translation>
    </message>
    <message>
        <source>statement line funds code %1 is not the last letter of %2&apos;s currency %3</source>
        <translation>Kapitalcode %1 der Umsatzzeile ist nicht der letzte Buchstabe der Währung %3 von %2</translation>
    </message>
    <message>
        <source>balances do not add up: opening %1 + entries %2 = %3, closing says %4 (difference %5)</source>
        <translation>Salden gehen nicht auf: Anfangssaldo %1 + Buchungen %2 = %3, Schlusssaldo laut Auszug %4 (Differenz %5)</translation>
    </message>
    <message>
        <source>the amounts are too large to add up exactly</source>
        <translation>die Beträge sind zu groß, um sie genau zu addieren</translation>
    </message>
    <message>
        <source>%1 says %2, the entries add up to %3</source>
        <translation>%1 nennt %2, die Buchungen ergeben %3</translation>
    </message>
    <message>
        <source>opening balance %1 %2 is not the closing balance %3 %4 of the account&apos;s statement before (line %5)</source>
        <translation>Anfangssaldo %1 %2 ist nicht der Schlusssaldo %3 %4 des vorigen Kontoauszugs dieses Kontos (Zeile %5)</translation>
    </message>
    <message>
        <source>the text holds no statement</source>
        <translation>der Text enthält keinen Kontoauszug</translation>
    </message>
    <message>
        <source>1 line ends in a bare LF instead of CR LF: &quot;Format text&quot; fixes it</source>
        <translation>1 Zeile endet auf ein reines LF statt CR LF: „Text formatieren“ behebt das</translation>
    </message>
    <message>
        <source>%1 lines end in a bare LF instead of CR LF: &quot;Format text&quot; fixes them</source>
        <translation>%1 Zeilen enden auf ein reines LF statt CR LF: „Text formatieren“ behebt das</translation>
    </message>
    <message>
        <source>statement has no account (:25:), which MT940 cannot do without</source>
        <translation>Kontoauszug hat kein Konto (:25:), ohne das MT940 nicht auskommt</translation>
    </message>
    <message>
        <source>%1 (from %2)</source>
        <translation>%1 (aus %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is written &quot;%2&quot;: %3</source>
        <translation>„%1“ wird „%2“ geschrieben: %3</translation>
    </message>
    <message>
        <source>the SWIFT character set lacks some of it</source>
        <translation>dem SWIFT-Zeichensatz fehlt ein Teil davon</translation>
    </message>
    <message>
        <source>ISO-8859-1 lacks some of it</source>
        <translation>ISO-8859-1 fehlt ein Teil davon</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is cut to %2 characters: &quot;%3&quot;</source>
        <translation>„%1“ wird auf %2 Zeichen gekürzt: „%3“</translation>
    </message>
    <message>
        <source>%1 has %2 decimals, more than MT940 can hold</source>
        <translation>%1 hat %2 Nachkommastellen, mehr als MT940 fassen kann</translation>
    </message>
    <message>
        <source>%1 %2 has more than 15 characters, more than MT940 can hold</source>
        <translation>%1 %2 hat mehr als 15 Zeichen, mehr als MT940 fassen kann</translation>
    </message>
    <message>
        <source>an entry for information only is left out</source>
        <translation>eine Buchung nur zur Information wird weggelassen</translation>
    </message>
    <message>
        <source>a %1 entry is left out: MT940 holds booked entries only</source>
        <translation>eine Buchung mit Status %1 wird weggelassen: MT940 enthält nur Buchungen mit Status „booked“</translation>
    </message>
    <message>
        <source>statement line has no amount that can be written</source>
        <translation>Umsatzzeile hat keinen Betrag, der geschrieben werden kann</translation>
    </message>
    <message>
        <source>statement has neither an opening nor a closing balance, which MT940 cannot do without</source>
        <translation>Kontoauszug hat weder Anfangs- noch Schlusssaldo, ohne die MT940 nicht auskommt</translation>
    </message>
    <message>
        <source>no BIC of eight or eleven characters; the address %1 is written</source>
        <translation>keine BIC mit acht oder elf Zeichen; die Adresse %1 wird geschrieben</translation>
    </message>
    <message>
        <source>no creation time; the statement&apos;s date is written</source>
        <translation>keine Erstellungszeit; das Datum des Kontoauszugs wird geschrieben</translation>
    </message>
    <message>
        <source>an MT942 has no balances; the report&apos;s are left out</source>
        <translation>ein MT942 hat keine Salden; die der Umsatzinformation werden weggelassen</translation>
    </message>
    <message>
        <source>no reference; %1 is written</source>
        <translation>keine Referenz; %1 wird geschrieben</translation>
    </message>
    <message>
        <source>no statement number; 1 is written</source>
        <translation>keine Auszugsnummer; 1 wird geschrieben</translation>
    </message>
    <message>
        <source>statement number %1 has more than five digits; its last five are written: %2</source>
        <translation>Auszugsnummer %1 hat mehr als fünf Ziffern; ihre letzten fünf werden geschrieben: %2</translation>
    </message>
    <message>
        <source>%1 lacks its date, currency or amount</source>
        <translation>bei %1 fehlt Datum, Währung oder Betrag</translation>
    </message>
    <message>
        <source>no creation time; :13D: is left out</source>
        <translation>keine Erstellungszeit; :13D: wird weggelassen</translation>
    </message>
    <message>
        <source>creation time %1 has no time zone; +0000 is written</source>
        <translation>Erstellungszeit %1 hat keine Zeitzone; +0000 wird geschrieben</translation>
    </message>
    <message>
        <source>statement line has no value date and no booking date</source>
        <translation>Umsatzzeile hat weder Valuta- noch Buchungsdatum</translation>
    </message>
    <message>
        <source>no value date; the booking date is written</source>
        <translation>kein Valutadatum; das Buchungsdatum wird geschrieben</translation>
    </message>
    <message>
        <source>statement line has no type that can be written</source>
        <translation>Umsatzzeile hat keine Art, die geschrieben werden kann</translation>
    </message>
    <message>
        <source>SWIFT&apos;s form has no :86:; the entry&apos;s details are left out</source>
        <translation>die SWIFT-Form hat kein :86:; die Angaben der Buchung werden weggelassen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has slashes a reference may not have; %2 is written</source>
        <translation>„%1“ hat Schrägstriche, die eine Referenz nicht haben darf; %2 wird geschrieben</translation>
    </message>
    <message>
        <source>the text past six lines is left out</source>
        <translation>der Text nach sechs Zeilen wird weggelassen</translation>
    </message>
    <message>
        <source>a line &quot;%1&quot; would start a field or end the statement: its first character is written &apos;.&apos;</source>
        <translation>eine Zeile „%1“ würde ein Feld beginnen oder den Kontoauszug beenden: ihr erstes Zeichen wird als &apos;.&apos; geschrieben</translation>
    </message>
    <message>
        <source>the entry holds %1 transactions; the :86: names the first</source>
        <translation>die Buchung enthält %1 Einzelumsätze; das :86: nennt den ersten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and any purpose text after it are left out: :86: holds ten purpose subfields and six lines of 65 characters</source>
        <translation>„%1“ und der Verwendungszweck danach werden weggelassen: :86: fasst zehn Verwendungszweck-Unterfelder und sechs Zeilen zu 65 Zeichen</translation>
    </message>
    <message>
        <source>the lines end in a bare CR instead of CR LF: they are read as lines</source>
        <translation>die Zeilen enden auf ein reines CR statt CR LF: sie werden als Zeilen gelesen</translation>
    </message>
    <message>
        <source>text after the last statement is not a trailer</source>
        <translation>Text nach dem letzten Kontoauszug ist kein Nachsatz</translation>
    </message>
    <message>
        <source>line starts like a field :%1: but goes on with the information before: it is read as its text</source>
        <translation>Zeile beginnt wie ein Feld :%1:, setzt aber die Information davor fort: sie wird als deren Text gelesen</translation>
    </message>
    <message>
        <source>this line belongs to no field</source>
        <translation>diese Zeile gehört zu keinem Feld</translation>
    </message>
    <message>
        <source>a &quot;-&quot; line inside a statement, before its closing balance: it is read as a separator</source>
        <translation>eine Zeile „-“ in einem Kontoauszug vor seinem Schlusssaldo: sie wird als Trennzeichen gelesen</translation>
    </message>
    <message>
        <source>:%1: value %2 is shorter than ten digits: &quot;Add Zeros&quot; fills it</source>
        <translation>:%1: Wert %2 ist kürzer als zehn Ziffern: „Nullen auffüllen“ füllt ihn auf</translation>
    </message>
    <message>
        <source>:%1: value ends in blanks: it is read without them</source>
        <translation>:%1: Wert endet auf Leerzeichen: er wird ohne sie gelesen</translation>
    </message>
    <message>
        <source>field :%1: is not a field of a statement; it is left out of the export</source>
        <translation>Feld :%1: ist kein Feld eines Kontoauszugs; es wird beim Export weggelassen</translation>
    </message>
    <message>
        <source>field :%1: is given twice in one statement: the first, on line %2, is kept</source>
        <translation>Feld :%1: steht zweimal in einem Kontoauszug: das erste, in Zeile %2, wird behalten</translation>
    </message>
    <message>
        <source>statement line has more than two lines: this one is kept in its supplementary details</source>
        <translation>Umsatzzeile hat mehr als zwei Zeilen: diese wird in ihren ergänzenden Angaben behalten</translation>
    </message>
    <message>
        <source>field :NS: is not a standard field: it is kept as text of the field before it</source>
        <translation>Feld :NS: ist kein Standardfeld: es wird als Text des Feldes davor behalten</translation>
    </message>
    <message>
        <source>statement line is wrapped before its amount: this line is read as its rest</source>
        <translation>Umsatzzeile ist vor ihrem Betrag umbrochen: diese Zeile wird als ihr Rest gelesen</translation>
    </message>
    <message>
        <source>a field is wrapped after its first colon: this line and the next are read as one</source>
        <translation>ein Feld ist nach seinem ersten Doppelpunkt umbrochen: diese und die nächste Zeile werden als eine gelesen</translation>
    </message>
    <message>
        <source>character %1(U+%2) is outside the SWIFT character set</source>
        <translation>Zeichen %1(U+%2) liegt außerhalb des SWIFT-Zeichensatzes</translation>
    </message>
    <message>
        <source>line is %1 characters long, at most %2 are allowed</source>
        <translation>Zeile ist %1 Zeichen lang, höchstens %2 sind erlaubt</translation>
    </message>
    <message>
        <source>%1 is empty</source>
        <translation>%1 ist leer</translation>
    </message>
    <message>
        <source>%1 %2 is longer than %3 characters</source>
        <translation>%1 %2 ist länger als %3 Zeichen</translation>
    </message>
    <message>
        <source>statement number %1 is not a number with an optional /sequence</source>
        <translation>Auszugsnummer %1 ist keine Zahl mit optionalem /Blatt</translation>
    </message>
    <message>
        <source> (with its leading zeros)</source>
        <translation> (mit seinen führenden Nullen)</translation>
    </message>
    <message>
        <source>%1 %2 is too short: it needs a mark, a date, a currency and an amount</source>
        <translation>%1 %2 ist zu kurz: nötig sind Soll/Haben-Kennung, Datum, Währung und Betrag</translation>
    </message>
    <message>
        <source>statement line mark %1 is not C, D, RC or RD</source>
        <translation>Soll/Haben-Kennung %1 der Umsatzzeile ist nicht C, D, RC oder RD</translation>
    </message>
    <message>
        <source>statement line type %1 is not N, F or S and three characters</source>
        <translation>Buchungsschlüssel %1 der Umsatzzeile besteht nicht aus N, F oder S und drei Zeichen</translation>
    </message>
    <message>
        <source>statement line type %1 has a blank: it is N, F or S and three characters</source>
        <translation>Buchungsschlüssel %1 der Umsatzzeile hat ein Leerzeichen: erwartet werden N, F oder S und drei Zeichen</translation>
    </message>
    <message>
        <source>statement line entry date %1 does not exist</source>
        <translation>Buchungsdatum %1 der Umsatzzeile gibt es nicht</translation>
    </message>
    <message>
        <source>information has more than six lines</source>
        <translation>Information hat mehr als sechs Zeilen</translation>
    </message>
    <message>
        <source>:13D: date and time %1 is not YYMMDDHHMM and a time zone (+hhmm)</source>
        <translation>:13D: Datum und Uhrzeit %1 haben nicht die Form JJMMTThhmm mit Zeitzone (+hhmm)</translation>
    </message>
    <message>
        <source>%1 %2 does not start with their number</source>
        <translation>%1 %2 beginnt nicht mit ihrer Anzahl</translation>
    </message>
    <message>
        <source>the opening balance is missing; computed from the closing balance and the entries: %1</source>
        <extracomment>%1 is the balance computed, as &quot;C EUR 1000,00&quot;.</extracomment>
        <translation>der Anfangssaldo fehlt; berechnet aus dem Schlusssaldo und den Buchungen: %1</translation>
    </message>
    <message>
        <source>the closing balance is missing; computed from the opening balance and the entries: %1</source>
        <translation>der Schlusssaldo fehlt; berechnet aus dem Anfangssaldo und den Buchungen: %1</translation>
    </message>
    <message>
        <source>opening balance</source>
        <translation>Anfangssaldo</translation>
    </message>
    <message>
        <source>closing balance</source>
        <translation>Schlusssaldo</translation>
    </message>
    <message>
        <source>available balance</source>
        <translation>verfügbarer Saldo</translation>
    </message>
    <message>
        <source>forward balance</source>
        <translation>künftiger Saldo</translation>
    </message>
    <message>
        <source>:61: value date</source>
        <translation>:61: Valutadatum</translation>
    </message>
    <message>
        <source>statement line amount</source>
        <translation>Betrag der Umsatzzeile</translation>
    </message>
    <message>
        <source>:61: type</source>
        <translation>:61: Buchungsschlüssel</translation>
    </message>
    <message>
        <source>:61: supplementary details</source>
        <translation>:61: ergänzende Angaben</translation>
    </message>
    <message>
        <source>:61: customer reference</source>
        <translation>:61: Kundenreferenz</translation>
    </message>
    <message>
        <source>:61: bank reference</source>
        <translation>:61: Bankreferenz</translation>
    </message>
    <message>
        <source>:20: reference</source>
        <translation>:20: Referenz</translation>
    </message>
    <message>
        <source>:25: account</source>
        <translation>:25: Konto</translation>
    </message>
    <message>
        <source>account (Acct/Id)</source>
        <translation>Konto (Acct/Id)</translation>
    </message>
    <message>
        <source>:28C: statement number</source>
        <translation>:28C: Auszugsnummer</translation>
    </message>
    <message>
        <source>:60F: opening balance</source>
        <translation>:60F: Anfangssaldo</translation>
    </message>
    <message>
        <source>opening balance (Bal OPBD or PRCD)</source>
        <translation>Anfangssaldo (Bal OPBD oder PRCD)</translation>
    </message>
    <message>
        <source>:62F: closing balance</source>
        <translation>:62F: Schlusssaldo</translation>
    </message>
    <message>
        <source>closing balance (Bal CLBD)</source>
        <translation>Schlusssaldo (Bal CLBD)</translation>
    </message>
    <message>
        <source>the opening balance</source>
        <translation>der Anfangssaldo</translation>
    </message>
    <message>
        <source>the :34F: floor limit</source>
        <translation>die Betragsgrenze :34F:</translation>
    </message>
    <message>
        <source>:90D: debit entries</source>
        <translation>:90D: Sollbuchungen</translation>
    </message>
    <message>
        <source>:90C: credit entries</source>
        <translation>:90C: Habenbuchungen</translation>
    </message>
    <message>
        <source>:21: related reference</source>
        <translation>:21: Bezugsreferenz</translation>
    </message>
    <message>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>statement line</source>
        <translation>Umsatzzeile</translation>
    </message>
    <message>
        <source>value date</source>
        <translation>Valutadatum</translation>
    </message>
    <message>
        <source>statement line customer reference</source>
        <translation>Kundenreferenz der Umsatzzeile</translation>
    </message>
    <message>
        <source>statement line bank reference</source>
        <translation>Bankreferenz der Umsatzzeile</translation>
    </message>
    <message>
        <source>:34F: floor limit</source>
        <translation>:34F: Betragsgrenze</translation>
    </message>
    <message>
        <source>%1 says %2, the report has %3</source>
        <translation>%1 nennt %2, die Umsatzinformation hat %3</translation>
    </message>
    <message>
        <source>a DOS end-of-file mark (^Z) between files: it is read as a separator</source>
        <translation>ein DOS-Dateiendezeichen (^Z) zwischen Dateien: es wird als Trennzeichen gelesen</translation>
    </message>
    <message>
        <source>:86: ?32-?33 name</source>
        <translation>:86: ?32-?33 Name</translation>
    </message>
    <message>
        <source>:86: ?20-?29 purpose</source>
        <translation>:86: ?20-?29 Verwendungszweck</translation>
    </message>
    <message>
        <source>%1 has no currency before its amount %2</source>
        <translation>%1: keine Währung vor dem Betrag %2</translation>
    </message>
    <message>
        <source>statement line type %1 ends in a blank: it is read as %1</source>
        <translation>Buchungsschlüssel %1 der Umsatzzeile endet mit einem Leerzeichen: er wird als %1 gelesen</translation>
    </message>
    <message>
        <source>%1 statement line types end in a blank (the first: %2): each is read without it</source>
        <translation>%1 Buchungsschlüssel von Umsatzzeilen enden mit einem Leerzeichen (der erste: %2): sie werden ohne das Leerzeichen gelesen</translation>
    </message>
    <message>
        <source>%1 (%2 times in this statement)</source>
        <extracomment>%1 is the first warning of its kind, %2 how often it was found.</extracomment>
        <translation>%1 (%2-mal in diesem Kontoauszug)</translation>
    </message>
    <message>
        <source>statement number %1 is not a number, nor starts with one of up to five digits; 1 is written</source>
        <translation>Auszugsnummer %1 ist keine Zahl und beginnt nicht mit einer von bis zu fünf Ziffern; 1 wird geschrieben</translation>
    </message>
    <message>
        <source>statement number %1 is not a number; the number it starts with is written: %2</source>
        <translation>Auszugsnummer %1 ist keine Zahl; die Zahl, mit der sie beginnt, wird geschrieben: %2</translation>
    </message>
    <message>
        <source>the report&apos;s summary gives %1 of %2; %3 of %4 are written, and summed</source>
        <extracomment>%1 and %3 are counts of entries, %2 and %4 their sums.</extracomment>
        <translation>die Summenangaben der Umsatzinformation nennen %1 über %2; geschrieben und summiert werden %3 über %4</translation>
    </message>
    <message>
        <source>neither a value date nor a booking date; the statement&apos;s date %1 is written</source>
        <translation>weder Valuta- noch Buchungsdatum; das Datum des Kontoauszugs %1 wird geschrieben</translation>
    </message>
    <message>
        <source>:61: amount</source>
        <translation>:61: Betrag</translation>
    </message>
    <message>
        <source>the entry is in %1, its account in %2; an MT940 line has no currency of its own, so its amount reads as one in %2</source>
        <translation>die Buchung ist in %1, ihr Konto in %2; eine MT940-Umsatzzeile hat keine eigene Währung, ihr Betrag liest sich daher als einer in %2</translation>
    </message>
    <message>
        <source>:61: entry date</source>
        <translation>:61: Buchungsdatum</translation>
    </message>
    <message>
        <source>booking date %1 is more than half a year from the value date %2; the entry date, written without its year, reads as %3</source>
        <translation>Buchungsdatum %1 liegt mehr als ein halbes Jahr vom Valutadatum %2 entfernt; das Buchungsdatum, ohne Jahr geschrieben, liest sich als %3</translation>
    </message>
    <message>
        <source>runs of blanks, hyphens, colons or braces are written as their first character, as no line may start with one</source>
        <translation>Folgen von Leerzeichen, Bindestrichen, Doppelpunkten oder Klammern werden als ihr erstes Zeichen geschrieben, da keine Zeile mit einem davon beginnen darf</translation>
    </message>
    <message>
        <source>opening balance date</source>
        <translation>Datum des Anfangssaldos</translation>
    </message>
    <message>
        <source>opening balance mark</source>
        <translation>Soll/Haben-Kennung des Anfangssaldos</translation>
    </message>
    <message>
        <source>opening balance currency</source>
        <translation>Währung des Anfangssaldos</translation>
    </message>
    <message>
        <source>opening balance amount</source>
        <translation>Betrag des Anfangssaldos</translation>
    </message>
    <message>
        <source>closing balance date</source>
        <translation>Datum des Schlusssaldos</translation>
    </message>
    <message>
        <source>closing balance mark</source>
        <translation>Soll/Haben-Kennung des Schlusssaldos</translation>
    </message>
    <message>
        <source>closing balance currency</source>
        <translation>Währung des Schlusssaldos</translation>
    </message>
    <message>
        <source>closing balance amount</source>
        <translation>Betrag des Schlusssaldos</translation>
    </message>
    <message>
        <source>available balance date</source>
        <translation>Datum des verfügbaren Saldos</translation>
    </message>
    <message>
        <source>available balance mark</source>
        <translation>Soll/Haben-Kennung des verfügbaren Saldos</translation>
    </message>
    <message>
        <source>available balance currency</source>
        <translation>Währung des verfügbaren Saldos</translation>
    </message>
    <message>
        <source>available balance amount</source>
        <translation>Betrag des verfügbaren Saldos</translation>
    </message>
    <message>
        <source>forward balance date</source>
        <translation>Datum des künftigen Saldos</translation>
    </message>
    <message>
        <source>forward balance mark</source>
        <translation>Soll/Haben-Kennung des künftigen Saldos</translation>
    </message>
    <message>
        <source>forward balance currency</source>
        <translation>Währung des künftigen Saldos</translation>
    </message>
    <message>
        <source>forward balance amount</source>
        <translation>Betrag des künftigen Saldos</translation>
    </message>
    <message>
        <source>statement line value date</source>
        <translation>Valutadatum der Umsatzzeile</translation>
    </message>
    <message>
        <source>:34F: floor limit currency</source>
        <translation>Währung der :34F:-Betragsgrenze</translation>
    </message>
    <message>
        <source>:34F: floor limit amount</source>
        <translation>Betrag der :34F:-Betragsgrenze</translation>
    </message>
    <message>
        <source>:90D: debit entries currency</source>
        <translation>Währung der :90D:-Sollbuchungen</translation>
    </message>
    <message>
        <source>:90D: debit entries amount</source>
        <translation>Betrag der :90D:-Sollbuchungen</translation>
    </message>
    <message>
        <source>:90C: credit entries currency</source>
        <translation>Währung der :90C:-Habenbuchungen</translation>
    </message>
    <message>
        <source>:90C: credit entries amount</source>
        <translation>Betrag der :90C:-Habenbuchungen</translation>
    </message>
    <message>
        <source>:13D: date</source>
        <translation>Datum in :13D:</translation>
    </message>
    <message>
        <source>%1 %2 is not a date (YYMMDD)</source>
        <translation>%1 %2 ist kein Datum (JJMMTT)</translation>
    </message>
    <message>
        <source>%1 %2 does not exist</source>
        <translation>%1 %2 gibt es nicht</translation>
    </message>
    <message>
        <source>%1 %2%3</source>
        <comment>the amount named, as written and a blank, what is wrong with it</comment>
        <translation>%1 %2%3</translation>
    </message>
    <message>
        <source>%1 %2 is longer than %3 characters%4</source>
        <translation>%1 %2 ist länger als %3 Zeichen%4</translation>
    </message>
    <message>
        <source>%1 %2 is not three letters</source>
        <translation>%1 %2 besteht nicht aus drei Buchstaben</translation>
    </message>
    <message>
        <source>%1 %2 is not C or D</source>
        <translation>%1 %2 ist nicht C oder D</translation>
    </message>
</context>
</TS>
