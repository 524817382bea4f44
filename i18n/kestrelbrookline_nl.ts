<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en_US">
<context>
    <name>CamtImport</name>
    <message>
        <source> and %1 more</source>
        <extracomment>After the first ZIP members named in the window title: %1 is how many more there are.</extracomment>
        <translation> en nog %1</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>line %1: the amount has more decimals than camt&apos;s five</source>
        <translation>regel %1: het bedrag heeft meer decimalen dan de vijf van camt</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, more than any output carries: only its first %3 are read</source>
        <translation>%1 bevat %2 bytes, meer dan een uitvoer kan bevatten: alleen de eerste %3 worden gelezen</translation>
    </message>
</context>
<context>
    <name>kbc::CamtExport</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Regel %1: %2</translation>
    </message>
    <message>
        <source>There is an error exporting the file</source>
        <translation>Er is een fout opgetreden bij het exporteren van het bestand</translation>
    </message>
    <message>
        <source>Export as camt.053...</source>
        <translation>Exporteren als camt.053...</translation>
    </message>
    <message>
        <source>ISO 20022 statements (*.xml);;All files (*)</source>
        <translation>ISO 20022-rekeningafschriften (*.xml);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>it is the open statement, which an export never replaces</source>
        <translation>het is het geopende rekeningafschrift, dat een export nooit vervangt</translation>
    </message>
    <message>
        <source>Exported as %1 to %2</source>
        <translation>Geëxporteerd als %1 naar %2</translation>
    </message>
</context>
<context>
    <name>kbc::CamtImport</name>
    <message>
        <source>Converting %1 to MT940…</source>
        <translation>%1 wordt omgezet naar MT940…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Opening a camt file</source>
        <translation>Een camt-bestand wordt geopend</translation>
    </message>
    <message>
        <source> (camt line %1)</source>
        <translation> (camt-regel %1)</translation>
    </message>
</context>
<context>
    <name>kbc::CheckSummary</name>
    <message>
        <source>balances add up</source>
        <extracomment>Follows &quot;3 statements, 41 entries&quot; in the status bar and after --check -v.</extracomment>
        <translation>saldi kloppen</translation>
    </message>
</context>
<context>
    <name>kbc::Counted</name>
    <message>
        <source>error</source>
        <translation>fout</translation>
    </message>
    <message>
        <source>errors</source>
        <translation>fouten</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>waarschuwing</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>waarschuwingen</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>rekeningafschrift</translation>
    </message>
    <message>
        <source>statements</source>
        <translation>rekeningafschriften</translation>
    </message>
    <message>
        <source>entry</source>
        <extracomment>An entry is one booked line of a bank statement (&quot;:61:&quot; in MT940, &quot;Ntry&quot; in camt).</extracomment>
        <translation>boeking</translation>
    </message>
    <message>
        <source>entries</source>
        <translation>boekingen</translation>
    </message>
    <message>
        <source>file</source>
        <translation>bestand</translation>
    </message>
    <message>
        <source>files</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>line</source>
        <translation>regel</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>regels</translation>
    </message>
    <message>
        <source>value filled</source>
        <extracomment>What &quot;Add Zeros&quot; did: the account and statement number values it filled with zeros.</extracomment>
        <translation>waarde aangevuld</translation>
    </message>
    <message>
        <source>values filled</source>
        <translation>waarden aangevuld</translation>
    </message>
    <message>
        <source>line end converted</source>
        <extracomment>What &quot;Format text&quot; did: bare LF line ends turned into CR LF.</extracomment>
        <translation>regeleinde omgezet</translation>
    </message>
    <message>
        <source>line ends converted</source>
        <translation>regeleinden omgezet</translation>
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
        <translation>&amp;Codering</translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>&amp;Opnieuw openen met codering</translation>
    </message>
</context>
<context>
    <name>kbc::FileCommands</name>
    <message>
        <source>Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;All files (*)</source>
        <extracomment>The file dialog&apos;s filters: translate the names, keep each pattern in parentheses and the &quot;;;&quot; between them.</extracomment>
        <translation>Tekst (.txt) (*.txt);;Rekeningafschriften (*.sta *.mt940 *.940);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Open a file...</source>
        <translation>Een bestand openen...</translation>
    </message>
    <message>
        <source>Save your file...</source>
        <translation>Uw bestand opslaan...</translation>
    </message>
    <message>
        <source>There is an error opening the file</source>
        <translation>Er is een fout opgetreden bij het openen van het bestand</translation>
    </message>
    <message>
        <source>There is an error on saving the file !!</source>
        <translation>Er is een fout opgetreden bij het opslaan van het bestand!</translation>
    </message>
    <message>
        <source>File save confirmation</source>
        <translation>Opslaan bevestigen</translation>
    </message>
    <message>
        <source>Changes made to the file you are currently working on will be lost.<byte value="xd"/>
Do you wish to save this file before creating another?</source>
        <translation>Wijzigingen in het bestand waaraan u nu werkt gaan verloren.<byte value="xd"/>
Wilt u dit bestand opslaan voordat u een nieuw bestand maakt?</translation>
    </message>
    <message>
        <source>Save your file?</source>
        <translation>Uw bestand opslaan?</translation>
    </message>
    <message>
        <source>Another program has changed this file since it was opened here:<byte value="xd"/>
%1<byte value="xd"/>
Replace it with the document shown?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>Een ander programma heeft dit bestand gewijzigd sinds het hier is geopend:<byte value="xd"/>
%1<byte value="xd"/>
Vervangen door het getoonde document?</translation>
    </message>
    <message>
        <source>File changed on disk</source>
        <translation>Bestand op schijf gewijzigd</translation>
    </message>
    <message>
        <source>Your file has been saved as </source>
        <translation>Uw bestand is opgeslagen als </translation>
    </message>
    <message>
        <source>Converted with errors</source>
        <translation>Met fouten omgezet</translation>
    </message>
    <message>
        <source>The statements converted have errors that an import would reject (listed below the text).<byte value="xd"/>
Save them all the same?</source>
        <translation>De omgezette rekeningafschriften hebben fouten die een import zou weigeren (onder de tekst vermeld).<byte value="xd"/>
Toch opslaan?</translation>
    </message>
    <message>
        <source>The file was moved or deleted since it was opened here:<byte value="xd"/>
%1<byte value="xd"/>
Create it again under this name with the document shown?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>Het bestand is verplaatst of verwijderd sinds het hier is geopend:<byte value="xd"/>
%1<byte value="xd"/>
Het opnieuw onder deze naam aanmaken met het getoonde document?</translation>
    </message>
    <message>
        <source>File moved or deleted</source>
        <translation>Bestand verplaatst of verwijderd</translation>
    </message>
    <message>
        <source>converted from %1, not saved</source>
        <extracomment>The window title after a camt file was opened: %1 is the file read, with its ZIP members.</extracomment>
        <translation>omgezet uit %1, niet opgeslagen</translation>
    </message>
    <message>
        <source>Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;camt.053 / camt.052 (ISO 20022) (*.xml *.zip);;All files (*)</source>
        <extracomment>As the save dialog&apos;s filters, with camt files.</extracomment>
        <translation>Tekst (.txt) (*.txt);;Rekeningafschriften (*.sta *.mt940 *.940);;camt.053 / camt.052 (ISO 20022) (*.xml *.zip);;Alle bestanden (*)</translation>
    </message>
</context>
<context>
    <name>kbc::FileWatch</name>
    <message>
        <source>Another program has changed this file on disk.</source>
        <translation>Een ander programma heeft dit bestand op schijf gewijzigd.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Opnieuw laden</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Mijn versie houden</translation>
    </message>
    <message>
        <source>The file was moved or deleted.</source>
        <translation>Het bestand is verplaatst of verwijderd.</translation>
    </message>
</context>
<context>
    <name>kbc::FindCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>Be&amp;werken</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Zoeken…</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Volgende zoeken</translation>
    </message>
    <message>
        <source>&amp;Go to Line…</source>
        <translation>&amp;Ga naar regel…</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Zoeken naar:</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; is niet gevonden.</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Ga naar regel</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>Regel (1 tot %1):</translation>
    </message>
</context>
<context>
    <name>kbc::Form1</name>
    <message>
        <source>CR LF line ends: ready for Add Zeros.</source>
        <translation>Regeleinden CR LF: klaar voor &quot;Nullen aanvullen&quot;.</translation>
    </message>
    <message>
        <source>Mixed line ends: only CR LF lines get zeros.</source>
        <translation>Gemengde regeleinden: alleen regels met CR LF krijgen nullen.</translation>
    </message>
    <message>
        <source>LF line ends? Press Format text first, then Add Zeros.</source>
        <translation>Regeleinden LF? Eerst &quot;Tekst opmaken&quot;, dan &quot;Nullen aanvullen&quot;.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nieuw</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Opslaan als</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Format text</source>
        <translation>Tekst opmaken</translation>
    </message>
    <message>
        <source> Format text from UNIX to DOS (Replace Lf by CrLf)</source>
        <translation> Tekst van UNIX naar DOS opmaken (LF door CR LF vervangen)</translation>
    </message>
    <message>
        <source>Add Zeros</source>
        <translation>Nullen aanvullen</translation>
    </message>
    <message>
        <source> Add zeros in line with :25: and :28:</source>
        <translation> Nullen aanvullen in regels met :25: en :28:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nieuw</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Openen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Op&amp;slaan</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>Opslaan &amp;als</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Export as camt.053...</source>
        <translation>Exporteren als camt.053...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>O&amp;ver</translation>
    </message>
    <message>
        <source>&amp;What is this Converter?</source>
        <translation>&amp;Wat is deze Converter?</translation>
    </message>
    <message>
        <source>Format text: the document already has CR LF line ends</source>
        <translation>Tekst opmaken: het document heeft al regeleinden CR LF</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>Line %1: %2: Encoding &gt; Reopen with Encoding reads it in another</source>
        <translation>Regel %1: %2: &quot;Codering &gt; Opnieuw openen met codering&quot; leest het in een andere</translation>
    </message>
    <message>
        <source>Line ends: %1</source>
        <translation>Regeleinden: %1</translation>
    </message>
    <message>
        <source>%1. The caret is on line %2.</source>
        <translation>%1. De cursor staat op regel %2.</translation>
    </message>
    <message>
        <source>OVR</source>
        <extracomment>The status bar&apos;s sign that typing overwrites: keep it as short as editors write it.</extracomment>
        <translation>OVR</translation>
    </message>
    <message>
        <source>Overwrite: typing replaces the character after the caret</source>
        <translation>Overschrijven: wat u typt vervangt het teken na de cursor</translation>
    </message>
    <message>
        <source>Insert: typing inserts at the caret</source>
        <translation>Invoegen: wat u typt wordt bij de cursor ingevoegd</translation>
    </message>
    <message>
        <source>%1 %2
Turns bare LF line ends of bank statements into CR LF and fills the :25: and :28: values with zeros to ten digits.
Opens ISO 20022 camt.053 / camt.052 statements (XML, or ZIP files of them) as MT940, and exports MT940 as camt.053.
Qt %3, QScintilla %4
Distributed under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <translation>%1 %2
Zet losse LF-regeleinden van rekeningafschriften om in CR LF en vult de waarden van :25: en :28: met nullen aan tot tien cijfers.
Opent rekeningafschriften in ISO 20022 camt.053 / camt.052 (XML of ZIP-bestanden daarvan) als MT940 en exporteert MT940 als camt.053.
Qt %3, QScintilla %4
Uitgebracht onder de GNU General Public License, versie 3 of later (GPL-3.0-or-later).</translation>
    </message>
</context>
<context>
    <name>kbc::InboxView</name>
    <message>
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Rekening</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultaat</translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation>Redenen</translation>
    </message>
    <message>
        <source>Refusals not yet mended come first. Open one to mend it in the editor, then save it with Save As into the inbox folder: it is converted again.</source>
        <translation>Weigeringen die nog niet hersteld zijn, staan bovenaan. Open er een om het bestand in de editor te herstellen en sla het dan met &quot;Opslaan als&quot; op in de inboxmap; daar wordt het opnieuw omgezet.</translation>
    </message>
    <message>
        <source>&amp;Open the refused file</source>
        <translation>Geweigerd bestand &amp;openen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>No arrivals yet: there is no journal at %1.</source>
        <translation>Nog niets binnengekomen: er is geen journaal op %1.</translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <translation>Journaal: %1</translation>
    </message>
    <message>
        <source>continuity: %1</source>
        <translation>aansluiting: %1</translation>
    </message>
    <message>
        <source>refused, mended since</source>
        <translation>geweigerd, inmiddels hersteld</translation>
    </message>
    <message>
        <source>%1, not mended</source>
        <extracomment>Read out for a row marked with the warning sign.</extracomment>
        <translation>%1, niet hersteld</translation>
    </message>
    <message>
        <source>%1, with a continuity warning</source>
        <translation>%1, met een waarschuwing over de aansluiting</translation>
    </message>
    <message>
        <source>%1: the refused file is no longer there.</source>
        <translation>%1: het geweigerde bestand is er niet meer.</translation>
    </message>
    <message>
        <source>&amp;Inbox...</source>
        <translation>&amp;Inbox...</translation>
    </message>
</context>
<context>
    <name>kbc::ProblemsPanel</name>
    <message>
        <source>Problems</source>
        <translation>Problemen</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Ernst</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Controle</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Melding</translation>
    </message>
    <message>
        <source>error</source>
        <translation>fout</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>waarschuwing</translation>
    </message>
    <message>
        <source>Problems: the first %1 of %2</source>
        <translation>Problemen: de eerste %1 van %2</translation>
    </message>
    <message>
        <source>Problems: none</source>
        <translation>Problemen: geen</translation>
    </message>
    <message>
        <source>%1: line %2, %3: %4 (%5)</source>
        <translation>%1: regel %2, %3: %4 (%5)</translation>
    </message>
    <message>
        <source>Line %1, %2: %3 (%4)</source>
        <translation>Regel %1, %2: %3 (%4)</translation>
    </message>
</context>
<context>
    <name>kbc::Rule</name>
    <message>
        <source>add-zeros</source>
        <extracomment>The rule column of the problems list: the short name of the check that found a problem.</extracomment>
        <translation>nullen aanvullen</translation>
    </message>
    <message>
        <source>amount</source>
        <translation>bedrag</translation>
    </message>
    <message>
        <source>balance</source>
        <translation>saldo</translation>
    </message>
    <message>
        <source>camt</source>
        <translation>camt</translation>
    </message>
    <message>
        <source>camt-character</source>
        <translation>camt-teken</translation>
    </message>
    <message>
        <source>camt-cut</source>
        <translation>camt-inkorting</translation>
    </message>
    <message>
        <source>camt-omitted</source>
        <translation>niet in camt</translation>
    </message>
    <message>
        <source>character-set</source>
        <translation>tekenset</translation>
    </message>
    <message>
        <source>continuation</source>
        <translation>vervolg</translation>
    </message>
    <message>
        <source>continuity</source>
        <translation>saldoaansluiting</translation>
    </message>
    <message>
        <source>date</source>
        <translation>datum</translation>
    </message>
    <message>
        <source>duplicate-field</source>
        <translation>dubbel veld</translation>
    </message>
    <message>
        <source>end-of-file-mark</source>
        <translation>bestandseindeteken</translation>
    </message>
    <message>
        <source>information-lines</source>
        <translation>omschrijvingsregels</translation>
    </message>
    <message>
        <source>line-ends</source>
        <translation>regeleinden</translation>
    </message>
    <message>
        <source>line-length</source>
        <translation>regellengte</translation>
    </message>
    <message>
        <source>missing-field</source>
        <translation>ontbrekend veld</translation>
    </message>
    <message>
        <source>mt940</source>
        <translation>MT940</translation>
    </message>
    <message>
        <source>no-statement</source>
        <translation>geen rekeningafschrift</translation>
    </message>
    <message>
        <source>non-standard</source>
        <translation>niet-standaardveld</translation>
    </message>
    <message>
        <source>other-currency</source>
        <translation>andere valuta</translation>
    </message>
    <message>
        <source>separator</source>
        <translation>scheidingsteken</translation>
    </message>
    <message>
        <source>statement-line-lines</source>
        <translation>boekingsregels</translation>
    </message>
    <message>
        <source>stray-text</source>
        <translation>losse tekst</translation>
    </message>
    <message>
        <source>trailing-blanks</source>
        <translation>spaties aan het regeleinde</translation>
    </message>
    <message>
        <source>trailing-text</source>
        <translation>tekst na het rekeningafschrift</translation>
    </message>
    <message>
        <source>unknown-field</source>
        <translation>onbekend veld</translation>
    </message>
    <message>
        <source>wrapped-line</source>
        <translation>afgebroken regel</translation>
    </message>
    <message>
        <source>zip-member</source>
        <translation>ZIP-onderdeel</translation>
    </message>
    <message>
        <source>currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>encoding</source>
        <translation>Codering</translation>
    </message>
    <message>
        <source>form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>Debet/credit</translation>
    </message>
    <message>
        <source>type-blank</source>
        <translation>Boekingssoort</translation>
    </message>
</context>
<context>
    <name>kbc::StatementCheckView</name>
    <message>
        <source>Statement check</source>
        <translation>Controle van het rekeningafschrift</translation>
    </message>
    <message>
        <source> Show the problems list</source>
        <translation> Lijst met problemen tonen</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Bezig met controleren…</translation>
    </message>
</context>
<context>
    <name>kbc::ViewMenu</name>
    <message>
        <source>&amp;View</source>
        <translation>Beel&amp;d</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Inzoomen</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Uitzoomen</translation>
    </message>
    <message>
        <source>&amp;Reset Zoom</source>
        <translation>&amp;Zoom herstellen</translation>
    </message>
</context>
<context>
    <name>kbc::app</name>
    <message>
        <source>A statement file to open at start.</source>
        <translation>Een rekeningafschriftbestand dat bij het starten wordt geopend.</translation>
    </message>
    <message>
        <source>one FILE at most</source>
        <translation>hoogstens één FILE</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Meer informatie met &apos;%1 --help&apos;.
</translation>
    </message>
    <message>
        <source>Kestrelbrookline Converter: an editor for bank statement files (SWIFT MT940 style
tagged lines) with the commands Format text and Add Zeros. It also opens ISO 20022
camt.053 / camt.052 statements (XML, or ZIP files of them) as MT940.</source>
        <translation>Kestrelbrookline Converter: een editor voor rekeningafschriftbestanden (regels met
veldcodes in de stijl van SWIFT MT940) met de opdrachten &quot;Tekst opmaken&quot; en &quot;Nullen aanvullen&quot;.
Hij opent ook rekeningafschriften in ISO 20022 camt.053 / camt.052 (XML of ZIP-bestanden
daarvan) als MT940.</translation>
    </message>
</context>
<context>
    <name>kbc::batch</name>
    <message>
        <source>--check and --export exclude each other</source>
        <translation>--check en --export sluiten elkaar uit</translation>
    </message>
    <message>
        <source>--%1 reads only: it does not go with --%2</source>
        <translation>--%1 leest alleen: het gaat niet samen met --%2</translation>
    </message>
    <message>
        <source>--check writes nothing: it does not go with -o</source>
        <translation>--check schrijft niets: het gaat niet samen met -o</translation>
    </message>
    <message>
        <source>--export writes json, csv, mt940, camt053 or camt052, not &apos;%1&apos;</source>
        <translation>--export schrijft json, csv, mt940, camt053 of camt052, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--%1 goes with --export mt940 only</source>
        <translation>--%1 gaat alleen samen met --export mt940</translation>
    </message>
    <message>
        <source>--mt940-form is sta or swift, not &apos;%1&apos;</source>
        <translation>--mt940-form is sta of swift, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--charset is swift or latin1, not &apos;%1&apos;</source>
        <translation>--charset is swift of latin1, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Deze hulp tonen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>De versie tonen.</translation>
    </message>
    <message>
        <source>&quot;Format text&quot;: turn bare LF line ends into CR LF. A file that already has CR LF line ends is left as it is.</source>
        <translation>&quot;Tekst opmaken&quot;: losse LF-regeleinden omzetten in CR LF. Een bestand dat al regeleinden CR LF heeft, blijft zoals het is.</translation>
    </message>
    <message>
        <source>&quot;Add Zeros&quot;: fill the one- to nine-digit values of the :25: and :28: lines with leading zeros to ten digits. With --format-text, runs second.</source>
        <translation>&quot;Nullen aanvullen&quot;: de waarden van één tot negen cijfers in de regels :25: en :28: met voorloopnullen aanvullen tot tien cijfers. Samen met --format-text wordt het daarna uitgevoerd.</translation>
    </message>
    <message>
        <source>Rewrite every FILE in place, atomically, in its own encoding and keeping its permissions.</source>
        <translation>Elke FILE ter plaatse herschrijven, atomair, in de eigen codering en met behoud van de toegangsrechten.</translation>
    </message>
    <message>
        <source>Say which files the commands would change and how; write nothing.</source>
        <translation>Melden welke bestanden de opdrachten zouden wijzigen en hoe; niets schrijven.</translation>
    </message>
    <message>
        <source>With --in-place, keep the original of a rewritten FILE as FILE.orig (--backup=SUFFIX: FILE and SUFFIX). An existing backup is not replaced, and its FILE not rewritten, without --force.</source>
        <translation>Met --in-place het origineel van een herschreven FILE bewaren als FILE.orig (--backup=SUFFIX: FILE en SUFFIX). Een bestaande reservekopie wordt zonder --force niet vervangen, en de FILE ervan niet herschreven.</translation>
    </message>
    <message>
        <source>With --backup, replace a backup left by an earlier run.</source>
        <translation>Met --backup een reservekopie van een eerdere uitvoering vervangen.</translation>
    </message>
    <message>
        <source>A written file keeps the modification time of its FILE.</source>
        <translation>Een geschreven bestand behoudt de wijzigingstijd van de FILE.</translation>
    </message>
    <message>
        <source>Check every FILE as an import would and list its problems on standard error, one a line. Exit status 1 when a file has an error.</source>
        <translation>Elke FILE controleren zoals een import dat doet en de problemen op standaardfout vermelden, één per regel. Afsluitstatus 1 als een bestand een fout heeft.</translation>
    </message>
    <message>
        <source>Write the entries of FILE as json or csv, or its statements as mt940 (MT942 for interim reports) or as an ISO 20022 camt.053.001.08 document (camt053; camt052 for MT942 interim reports), to standard output, or OUTPUT with -o.</source>
        <translation>De boekingen van FILE schrijven als json of csv, of de rekeningafschriften als mt940 (MT942 voor tussentijdse rekeningoverzichten) of als ISO 20022-document camt.053.001.08 (camt053; camt052 voor tussentijdse MT942-rekeningoverzichten), naar standaarduitvoer, of met -o naar OUTPUT.</translation>
    </message>
    <message>
        <source>With --export mt940: sta (the default) for the .STA files of accounting imports, swift for SWIFT&apos;s FIN messages.</source>
        <translation>Met --export mt940: sta (standaard) voor de .STA-bestanden van boekhoudimports, swift voor FIN-berichten van SWIFT.</translation>
    </message>
    <message>
        <source>With --export mt940: swift (the default) spells out umlauts and ß, latin1 writes ISO-8859-1 and keeps them.</source>
        <translation>Met --export mt940: swift (standaard) schrijft umlauts en ß uit, latin1 schrijft ISO-8859-1 en behoudt ze.</translation>
    </message>
    <message>
        <source>With --check or --export, read MT940 text that is not UTF-8 in the code page NAME (ISO-8859-2, windows-1250, IBM852, ...) rather than ISO-8859-1.</source>
        <translation>Met --check of --export MT940-tekst die geen UTF-8 is lezen in codetabel NAME (ISO-8859-2, windows-1250, IBM852, ...) in plaats van ISO-8859-1.</translation>
    </message>
    <message>
        <source>Statement files; none, or &apos;-&apos;, reads standard input and writes standard output.</source>
        <translation>Rekeningafschriftbestanden; geen, of &apos;-&apos;, leest standaardinvoer en schrijft standaarduitvoer.</translation>
    </message>
    <message>
        <source>choose --format-text, --add-zeros or both</source>
        <translation>kies --format-text, --add-zeros of beide</translation>
    </message>
    <message>
        <source>--encoding reads statements: it goes with --check or --export</source>
        <translation>--encoding leest rekeningafschriften: het gaat samen met --check of --export</translation>
    </message>
    <message>
        <source>--encoding: &apos;%1&apos; is not an encoding known here</source>
        <translation>--encoding: &apos;%1&apos; is hier geen bekende codering</translation>
    </message>
    <message>
        <source>-o and --in-place exclude each other</source>
        <translation>-o en --in-place sluiten elkaar uit</translation>
    </message>
    <message>
        <source>--in-place rewrites files: name them, standard input cannot be rewritten</source>
        <translation>--in-place herschrijft bestanden: noem ze, standaardinvoer kan niet worden herschreven</translation>
    </message>
    <message>
        <source>several files need --in-place</source>
        <translation>meerdere bestanden vereisen --in-place</translation>
    </message>
    <message>
        <source>-o needs a file name, or &apos;-&apos; for standard output</source>
        <translation>-o vereist een bestandsnaam, of &apos;-&apos; voor standaarduitvoer</translation>
    </message>
    <message>
        <source>-j needs a whole number of at least 1, not &apos;%1&apos;</source>
        <translation>-j vereist een geheel getal van minstens 1, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>-q and -v exclude each other</source>
        <translation>-q en -v sluiten elkaar uit</translation>
    </message>
    <message>
        <source>--backup keeps the original of a file rewritten in place: it needs --in-place</source>
        <translation>--backup bewaart het origineel van een ter plaatse herschreven bestand: het vereist --in-place</translation>
    </message>
    <message>
        <source>--backup=SUFFIX needs a suffix without &apos;/&apos;, not &apos;%1&apos;</source>
        <translation>--backup=SUFFIX vereist een achtervoegsel zonder &apos;/&apos;, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--force replaces backups: it needs --backup</source>
        <translation>--force vervangt reservekopieën: het vereist --backup</translation>
    </message>
    <message>
        <source>would change: </source>
        <translation>zou veranderen: </translation>
    </message>
    <message>
        <source>no change: </source>
        <translation>geen wijziging: </translation>
    </message>
    <message>
        <source>left as it was</source>
        <translation>gebleven zoals het was</translation>
    </message>
    <message>
        <source>rewritten, the original kept as </source>
        <translation>herschreven, het origineel bewaard als </translation>
    </message>
    <message>
        <source>written to </source>
        <translation>geschreven naar </translation>
    </message>
    <message>
        <source>written to standard output</source>
        <translation>naar standaarduitvoer geschreven</translation>
    </message>
    <message>
        <source>not converted: </source>
        <translation>niet omgezet: </translation>
    </message>
    <message>
        <source>line ends not converted (the file already has CR LF line ends)</source>
        <translation>regeleinden niet omgezet (het bestand heeft al regeleinden CR LF)</translation>
    </message>
    <message>
        <source>%1: %2 would change, %3 unchanged, %4 failed</source>
        <extracomment>The closing line of a run over many files: &quot;24 files: 7 changed, 16 unchanged, 1 failed&quot;.</extracomment>
        <translation>%1: %2 zouden veranderen, %3 ongewijzigd, %4 mislukt</translation>
    </message>
    <message>
        <source>%1: %2 changed, %3 unchanged, %4 failed</source>
        <translation>%1: %2 gewijzigd, %3 ongewijzigd, %4 mislukt</translation>
    </message>
    <message>
        <source>kestrelbrookline-batch: %1
Try &apos;kestrelbrookline-batch --help&apos; for more information.
</source>
        <extracomment>%1 is what is wrong with the command line.</extracomment>
        <translation>kestrelbrookline-batch: %1
Meer informatie met &apos;kestrelbrookline-batch --help&apos;.
</translation>
    </message>
    <message>
        <source>not replaced: another program changed it while it was converted</source>
        <translation>niet vervangen: een ander programma heeft het tijdens het omzetten gewijzigd</translation>
    </message>
    <message>
        <source>cannot open: </source>
        <translation>kan niet worden geopend: </translation>
    </message>
    <message>
        <source>cannot write: </source>
        <translation>kan niet worden geschreven: </translation>
    </message>
    <message>
        <source>not written: it is read-only</source>
        <translation>niet geschreven: het is alleen-lezen</translation>
    </message>
    <message>
        <source>not rewritten: cannot keep a backup: </source>
        <translation>niet herschreven: kan geen reservekopie bewaren: </translation>
    </message>
    <message>
        <source>not rewritten: its backup %1 already exists (--force replaces it)</source>
        <translation>niet herschreven: de reservekopie %1 bestaat al (--force vervangt die)</translation>
    </message>
    <message>
        <source>not rewritten: its backup %1 already exists and is not a regular file (--force replaces it)</source>
        <translation>niet herschreven: de reservekopie %1 bestaat al en is geen gewoon bestand (--force vervangt die)</translation>
    </message>
    <message>
        <source>not rewritten: cannot replace its backup: </source>
        <translation>niet herschreven: kan de reservekopie niet vervangen: </translation>
    </message>
    <message>
        <source>cannot keep the modification time: </source>
        <translation>kan de wijzigingstijd niet behouden: </translation>
    </message>
    <message>
        <source>not written: it is a named pipe that nothing reads</source>
        <translation>niet geschreven: het is een named pipe die niemand leest</translation>
    </message>
    <message>
        <source>cannot read: </source>
        <translation>kan niet worden gelezen: </translation>
    </message>
    <message>
        <source>not converted: it is ISO 20022 XML or a ZIP file, not MT940 text (--check and --export read it)</source>
        <translation>niet omgezet: het is ISO 20022-XML of een ZIP-bestand, geen MT940-tekst (--check en --export lezen het)</translation>
    </message>
    <message>
        <source>cannot read: its size changed while it was read</source>
        <translation>kan niet worden gelezen: de grootte veranderde tijdens het lezen</translation>
    </message>
    <message>
        <source>cannot decode: </source>
        <translation>kan niet worden gedecodeerd: </translation>
    </message>
    <message>
        <source>cannot encode: </source>
        <translation>kan niet worden gecodeerd: </translation>
    </message>
    <message>
        <source>input file is output file</source>
        <translation>invoerbestand is uitvoerbestand</translation>
    </message>
    <message>
        <source>cannot read: another program changed it while it was read</source>
        <translation>kan niet worden gelezen: een ander programma heeft het tijdens het lezen gewijzigd</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>standaarduitvoer</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>standaardinvoer</translation>
    </message>
    <message>
        <source>%1: %2 and %3 in all; the first %4 are listed</source>
        <extracomment>%1 the file, %2 &quot;12,000 errors&quot;, %3 &quot;1 warning&quot;, %4 the count listed, &quot;10,000&quot;.</extracomment>
        <translation>%1: %2 en %3 in totaal; de eerste %4 worden vermeld</translation>
    </message>
    <message>
        <source>SOURCE_DATE_EPOCH is not a number of seconds since 1970: &apos;%1&apos;</source>
        <translation>SOURCE_DATE_EPOCH is geen aantal seconden sinds 1970: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not written: it is ISO 20022 camt already; --export camt053 and camt052 write MT940 statements and MT942 reports as camt</source>
        <translation>niet geschreven: het is al ISO 20022-camt; --export camt053 en camt052 schrijven MT940-rekeningafschriften en tussentijdse MT942-rekeningoverzichten als camt</translation>
    </message>
    <message>
        <source>not written: it holds no statement</source>
        <translation>niet geschreven: het bevat geen rekeningafschrift</translation>
    </message>
    <message>
        <source>not written: it has errors (listed above); --check lists them all</source>
        <translation>niet geschreven: het heeft fouten (hierboven vermeld); --check vermeldt ze allemaal</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>onvoldoende geheugen</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>te groot</translation>
    </message>
    <message>
        <source>cannot be read a second time</source>
        <translation>kan geen tweede keer worden gelezen</translation>
    </message>
    <message>
        <source>: give its encoding with --encoding</source>
        <translation>: geef de codering op met --encoding</translation>
    </message>
    <message>
        <source>not read: </source>
        <translation>niet gelezen: </translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>niet geschreven: </translation>
    </message>
    <message>
        <source>With --export mt940: write the statements even where the check finds errors (they are still listed, and the exit status is 1).</source>
        <translation>Met --export mt940: de rekeningafschriften ook schrijven als de controle fouten vindt (ze worden toch vermeld, en de afsluitstatus is 1).</translation>
    </message>
    <message>
        <source>not written: it has errors (listed above); --allow-errors writes it all the same</source>
        <translation>niet geschreven: het heeft fouten (hierboven vermeld); --allow-errors schrijft het toch</translation>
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
        <translation>Zet rekeningafschriftbestanden (regels met veldcodes in de stijl van SWIFT MT940) om zoals
de knoppen van Kestrelbrookline Converter, voor scripts en geplande taken.
--check en --export lezen ook rekeningafschriften in ISO 20022 camt.053 / camt.052
(XML of ZIP-bestanden daarvan), zoals banken ze sturen.
Afsluitstatus: 0 als elk bestand is omgezet, 1 als er een mislukte (de andere worden
toch omgezet, de mislukte blijven zoals ze waren), 2 bij verkeerd gebruik.
Met --dry-run: 0 als geen bestand zou veranderen, 3 als een bestand zou veranderen,
1 als er een mislukte.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>het is leeg</translation>
    </message>
    <message>
        <source>it is a PDF document, neither MT940 text nor camt (ISO 20022 XML, or a ZIP file of it)</source>
        <translation>het is een PDF-document, geen MT940-tekst en geen camt (ISO 20022-XML of een ZIP-bestand daarvan)</translation>
    </message>
    <message>
        <source>it is binary data, neither MT940 text nor camt (ISO 20022 XML, or a ZIP file of it)</source>
        <translation>het zijn binaire gegevens, geen MT940-tekst en geen camt (ISO 20022-XML of een ZIP-bestand daarvan)</translation>
    </message>
    <message>
        <source>it is text, but neither MT940 (it has no field such as :20:) nor camt (ISO 20022 XML)</source>
        <translation>het is tekst, maar geen MT940 (het heeft geen veld zoals :20:) en geen camt (ISO 20022-XML)</translation>
    </message>
    <message>
        <source>not read: it holds no statement (Stmt) or report (Rpt)</source>
        <translation>niet gelezen: het bevat geen rekeningafschrift (Stmt) en geen tussentijds rekeningoverzicht (Rpt)</translation>
    </message>
    <message>
        <source>With --export csv: rfc4180 (the default) for scripts, or spreadsheet for a spreadsheet under this computer&apos;s regional settings (their decimal mark, a semicolon between cells where that is a comma, dates as they write them).</source>
        <translation>Met --export csv: rfc4180 (standaard) voor scripts, of spreadsheet voor een spreadsheet met de landinstellingen van deze computer (hun decimaalteken, een puntkomma tussen de cellen waar dat een komma is, datums in hun vorm).</translation>
    </message>
    <message>
        <source>--csv-style goes with --export csv only</source>
        <translation>--csv-style gaat alleen samen met --export csv</translation>
    </message>
    <message>
        <source>--csv-style is rfc4180 or spreadsheet, not &apos;%1&apos;</source>
        <translation>--csv-style is rfc4180 of spreadsheet, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Write the result to OUTPUT (&apos;-&apos; for standard output). One FILE only, but with --export: several, or a name ending in &apos;/&apos;, write each export into the folder OUTPUT, named after its FILE.</source>
        <translation>Het resultaat naar OUTPUT schrijven (&apos;-&apos; voor standaarduitvoer). Slechts één FILE, maar met --export: meerdere, of een naam die op &apos;/&apos; eindigt, zetten elke export in de map OUTPUT, genoemd naar zijn FILE.</translation>
    </message>
    <message>
        <source>With --in-place, or --export into a folder, convert up to N files at a time (default: the number of processor cores).</source>
        <translation>Met --in-place, of --export naar een map, tot N bestanden tegelijk omzetten (standaard: het aantal processorkernen).</translation>
    </message>
    <message>
        <source>--export of several files writes into a folder: give it with -o FOLDER</source>
        <translation>--export van meerdere bestanden schrijft naar een map: geef die op met -o FOLDER</translation>
    </message>
    <message>
        <source>--export into a folder names each export after its FILE: standard input has no name</source>
        <translation>--export naar een map noemt elke export naar zijn FILE: standaardinvoer heeft geen naam</translation>
    </message>
    <message>
        <source>-o: &apos;%1&apos; is not a folder</source>
        <translation>-o: &apos;%1&apos; is geen map</translation>
    </message>
    <message>
        <source>not written: %1 is also the name of the export of %2</source>
        <translation>niet geschreven: %1 is ook de naam van de export van %2</translation>
    </message>
    <message>
        <source>not written: %1 is %2, which this run reads</source>
        <translation>niet geschreven: %1 is %2, dat deze run leest</translation>
    </message>
    <message>
        <source>not exported: </source>
        <translation>niet geëxporteerd: </translation>
    </message>
    <message>
        <source>%1: %2 exported, %3 failed</source>
        <extracomment>The closing line of an export of many files: &quot;31 files: 30 exported, 1 failed&quot;.</extracomment>
        <translation>%1: %2 geëxporteerd, %3 mislukt</translation>
    </message>
    <message>
        <source>No summary lines and no closing tally (errors are still shown); with --check, errors only.</source>
        <translation>Geen samenvattingen en geen eindtelling (fouten worden wel getoond); met --check alleen de fouten.</translation>
    </message>
    <message>
        <source>Say also where the result of each file went, or that it was left as it was; with --check, one line a file.</source>
        <translation>Ook melden waar het resultaat van elk bestand heen ging, of dat het bleef zoals het was; met --check één regel per bestand.</translation>
    </message>
</context>
<context>
    <name>kbc::inbox</name>
    <message>
        <source>not published: it holds no statement</source>
        <translation>niet gepubliceerd: het bevat geen rekeningafschrift</translation>
    </message>
    <message>
        <source>not published: it has errors (listed with it); --publish-with-errors publishes them</source>
        <translation>niet gepubliceerd: het bevat fouten (erbij vermeld); --publish-with-errors publiceert het toch</translation>
    </message>
    <message>
        <source>not published: a statement could not be written whole as MT940 (see its problems)</source>
        <translation>niet gepubliceerd: een rekeningafschrift kon niet volledig als MT940 worden geschreven (zie de problemen ervan)</translation>
    </message>
    <message>
        <source>--name makes a file name in OUTBOX: it cannot hold &apos;/&apos;</source>
        <translation>--name maakt een bestandsnaam in OUTBOX: die mag geen &apos;/&apos; bevatten</translation>
    </message>
    <message>
        <source>--name knows {account}, {date}, {number}, {source} and {kind}, not {%1}</source>
        <translation>--name kent {account}, {date}, {number}, {source} en {kind}, niet {%1}</translation>
    </message>
    <message>
        <source>--name needs a pattern, as {source}.sta</source>
        <translation>--name heeft een patroon nodig, zoals {source}.sta</translation>
    </message>
    <message>
        <source>statement %1 of %2</source>
        <extracomment>%1 the statement&apos;s number, %2 its account.</extracomment>
        <translation>rekeningafschrift %1 van rekening %2</translation>
    </message>
    <message>
        <source>%1 comes again: statement %2 came last, on %3</source>
        <extracomment>%1 &quot;statement 46 of DE89...&quot;, %2 the last number, %3 its date.</extracomment>
        <translation>%1 komt opnieuw: als laatste kwam rekeningafschrift %2 op %3</translation>
    </message>
    <message>
        <source>%1: statement %2 came last, on %3: %4 to %5 are missing</source>
        <extracomment>%1 &quot;statement 49 of DE89...&quot;, %2 the last number, %3 its date, %4 and %5 the numbers missing.</extracomment>
        <translation>%1: als laatste kwam rekeningafschrift %2 op %3: %4 tot en met %5 ontbreken</translation>
    </message>
    <message>
        <source>%1: opening %2 but statement %3 closed at %4 on %5</source>
        <extracomment>%1 &quot;statement 47 of DE89...&quot;, %2 its opening balance, %3 the last number, %4 its closing balance, %5 its date.</extracomment>
        <translation>%1: beginsaldo %2, maar rekeningafschrift %3 eindigde op %5 met %4</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Deze hulp tonen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>De versie tonen.</translation>
    </message>
    <message>
        <source>Convert what is waiting in INBOX and exit, rather than watch it.</source>
        <translation>Omzetten wat in INBOX wacht en stoppen, in plaats van de map te bewaken.</translation>
    </message>
    <message>
        <source>A file has arrived once it has not changed for MS milliseconds (default 2000).</source>
        <translation>Een bestand geldt als binnengekomen zodra het MS milliseconden ongewijzigd is gebleven (standaard 2000).</translation>
    </message>
    <message>
        <source>Name the outputs by PATTERN, with {account}, {date} (of the closing balance), {number}, {source} (the arrival&apos;s name) and {kind} (940 or 942); default {source}.sta. An existing name is never replaced: -2, -3 ... are added.</source>
        <translation>De uitvoer naar PATROON noemen, met {account}, {date} (van het eindsaldo), {number}, {source} (de naam van het binnengekomen bestand) en {kind} (940 of 942); standaard {source}.sta. Een bestaande naam wordt nooit vervangen: -2, -3 ... worden toegevoegd.</translation>
    </message>
    <message>
        <source>Write one output per statement rather than one per arrival.</source>
        <translation>Eén uitvoer per rekeningafschrift schrijven in plaats van één per binnengekomen bestand.</translation>
    </message>
    <message>
        <source>Move converted arrivals to DIR (default INBOX/archive/YYYY-MM).</source>
        <translation>Omgezette bestanden naar DIR verplaatsen (standaard INBOX/archive/JJJJ-MM).</translation>
    </message>
    <message>
        <source>Move refused arrivals to DIR (default INBOX/refused), each with NAME.txt of its reasons.</source>
        <translation>Geweigerde bestanden naar DIR verplaatsen (standaard INBOX/refused), elk met NAME.txt met de redenen.</translation>
    </message>
    <message>
        <source>Keep the journal in FILE (default $XDG_STATE_HOME/kestrelbrookline/inbox.sqlite).</source>
        <translation>Het journaal in FILE bijhouden (standaard $XDG_STATE_HOME/kestrelbrookline/inbox.sqlite).</translation>
    </message>
    <message>
        <source>Publish an arrival whose statements have errors, recording them, rather than refuse it.</source>
        <translation>Een bestand met foutieve rekeningafschriften publiceren en de fouten vastleggen, in plaats van het te weigeren.</translation>
    </message>
    <message>
        <source>Convert an arrival whose content was published before.</source>
        <translation>Een bestand omzetten waarvan de inhoud al eerder is gepubliceerd.</translation>
    </message>
    <message>
        <source>Refuse a statement that does not follow the last one of its account (number or balance), rather than publish it with a warning.</source>
        <translation>Een rekeningafschrift weigeren dat niet aansluit op het laatste van zijn rekening (nummer of saldo), in plaats van het met een waarschuwing te publiceren.</translation>
    </message>
    <message>
        <source>MT940 arrivals: &quot;Format text&quot;, bare LF line ends become CR LF.</source>
        <translation>MT940-bestanden: &quot;Tekst opmaken&quot;, losse LF-regeleinden worden CR LF.</translation>
    </message>
    <message>
        <source>&quot;Add Zeros&quot;: fill the :25: and :28: values with leading zeros to ten digits.</source>
        <translation>&quot;Nullen aanvullen&quot;: de waarden van :25: en :28: met voorloopnullen aanvullen tot tien cijfers.</translation>
    </message>
    <message>
        <source>camt arrivals: sta (the default) for the .STA files of accounting imports, swift for SWIFT&apos;s FIN messages.</source>
        <translation>camt-bestanden: sta (standaard) voor de .STA-bestanden van boekhoudimports, swift voor de FIN-berichten van SWIFT.</translation>
    </message>
    <message>
        <source>camt arrivals: swift (the default) spells out umlauts and ß, latin1 writes ISO-8859-1.</source>
        <translation>camt-bestanden: swift (standaard) schrijft umlauts en ß uit, latin1 schrijft ISO-8859-1.</translation>
    </message>
    <message>
        <source>Say only what went wrong.</source>
        <translation>Alleen melden wat misging.</translation>
    </message>
    <message>
        <source>Show the latest arrivals of the journal, refusals not mended first. Exit status 1 while one is not mended.</source>
        <translation>De laatste binnengekomen bestanden uit het journaal tonen, niet herstelde weigeringen eerst. Afsluitstatus 1 zolang er een niet is hersteld.</translation>
    </message>
    <message>
        <source>With --status, for scripts.</source>
        <translation>Met --status, voor scripts.</translation>
    </message>
    <message>
        <source>--mt940-form is sta or swift, not &apos;%1&apos;</source>
        <translation>--mt940-form is sta of swift, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--charset is swift or latin1, not &apos;%1&apos;</source>
        <translation>--charset is swift of latin1, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--settle needs a whole number of milliseconds, not &apos;%1&apos;</source>
        <translation>--settle heeft een geheel aantal milliseconden nodig, niet &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Watches INBOX and turns every bank statement file that arrives there (camt.053 / camt.052 as XML or ZIP, or MT940) into the MT940 of an accounting import in OUTBOX, exactly once, checked and recorded in a journal. What it cannot convert is put aside with its reasons.
Exit status: 0 when every arrival was published, 1 when any was refused or could not be published, 2 for a usage error.</source>
        <translation>Bewaakt INBOX en maakt van elk rekeningafschriftbestand dat daar binnenkomt (camt.053 / camt.052 als XML of ZIP, of MT940) de MT940 van een boekhoudimport in OUTBOX, precies één keer, gecontroleerd en vastgelegd in een journaal. Wat niet kan worden omgezet, wordt met de redenen apart gezet.
Afsluitstatus: 0 als elk bestand is gepubliceerd, 1 als er een is geweigerd of niet kon worden gepubliceerd, 2 bij verkeerd gebruik.</translation>
    </message>
    <message>
        <source>The folder the bank&apos;s files arrive in.</source>
        <translation>De map waarin de bestanden van de bank binnenkomen.</translation>
    </message>
    <message>
        <source>The folder the import reads MT940 from.</source>
        <translation>De map waaruit de import MT940 leest.</translation>
    </message>
    <message>
        <source>--json goes with --status</source>
        <translation>--json gaat alleen samen met --status</translation>
    </message>
    <message>
        <source>--status reads the journal: it takes no INBOX or OUTBOX</source>
        <translation>--status leest het journaal: het neemt geen INBOX en geen OUTBOX</translation>
    </message>
    <message>
        <source>name INBOX and OUTBOX</source>
        <translation>geef INBOX en OUTBOX op</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>geen map</translation>
    </message>
    <message>
        <source>cannot make its lock file %1</source>
        <translation>het vergrendelbestand %1 kan niet worden gemaakt</translation>
    </message>
    <message>
        <source>another kestrelbrookline-inbox (process %1) is converting this folder; one at a time</source>
        <extracomment>%1 the process id of the other program.</extracomment>
        <translation>een andere kestrelbrookline-inbox (proces %1) zet deze map al om; er kan er maar één tegelijk draaien</translation>
    </message>
    <message>
        <source>not converted: the journal cannot record it: %1</source>
        <translation>niet omgezet: het journaal kan het niet vastleggen: %1</translation>
    </message>
    <message>
        <source>not published: it does not follow the last statement (--strict-continuity)</source>
        <translation>niet gepubliceerd: het sluit niet aan op het laatste rekeningafschrift (--strict-continuity)</translation>
    </message>
    <message>
        <source>not published: the journal cannot record it: %1</source>
        <translation>niet gepubliceerd: het journaal kan het niet vastleggen: %1</translation>
    </message>
    <message>
        <source>published as %1 (%2, %3)</source>
        <extracomment>%1 the output&apos;s names, %2 &quot;3 statements&quot;, %3 &quot;120 entries&quot;.</extracomment>
        <translation>gepubliceerd als %1 (%2, %3)</translation>
    </message>
    <message>
        <source>not published yet: %1</source>
        <translation>nog niet gepubliceerd: %1</translation>
    </message>
    <message>
        <source>OUTBOX not synced: %1</source>
        <translation>OUTBOX niet naar schijf geschreven: %1</translation>
    </message>
    <message>
        <source>published, but the journal cannot record it: %1</source>
        <translation>gepubliceerd, maar het journaal kan het niet vastleggen: %1</translation>
    </message>
    <message>
        <source>not moved to %1: %2</source>
        <translation>niet naar %1 verplaatst: %2</translation>
    </message>
    <message>
        <source>refused; put aside as %1</source>
        <translation>geweigerd; apart gezet als %1</translation>
    </message>
    <message>
        <source>its reasons not written to %1: %2</source>
        <translation>de redenen niet naar %1 geschreven: %2</translation>
    </message>
    <message>
        <source>the same content as %1, published on %2 as %3: not published again (--again converts it)</source>
        <extracomment>%1 the earlier arrival&apos;s name, %2 when, %3 its outputs.</extracomment>
        <translation>dezelfde inhoud als %1, gepubliceerd op %2 als %3: niet opnieuw gepubliceerd (--again zet het toch om)</translation>
    </message>
    <message>
        <source>not published: %1; it stays in INBOX</source>
        <translation>niet gepubliceerd: %1; het blijft in INBOX</translation>
    </message>
    <message>
        <source>not published: %1; it stays in INBOX and is tried again in %2 s</source>
        <translation>niet gepubliceerd: %1; het blijft in INBOX en wordt over %2 s opnieuw geprobeerd</translation>
    </message>
    <message>
        <source>Refused, not mended (put the mended file back into INBOX):</source>
        <translation>Geweigerd, niet hersteld (zet het herstelde bestand terug in INBOX):</translation>
    </message>
    <message>
        <source>No arrivals yet.</source>
        <translation>Nog niets binnengekomen.</translation>
    </message>
    <message>
        <source>Latest arrivals:</source>
        <translation>Laatst binnengekomen:</translation>
    </message>
    <message>
        <source>cannot catch SIGTERM</source>
        <translation>SIGTERM kan niet worden afgevangen</translation>
    </message>
    <message>
        <source>cannot watch it: %1</source>
        <translation>kan niet worden bewaakt: %1</translation>
    </message>
    <message>
        <source>the folder was removed or moved away</source>
        <translation>de map is verwijderd of verplaatst</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>bezig</translation>
    </message>
    <message>
        <source>published</source>
        <translation>gepubliceerd</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>geweigerd</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>herhaling</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wacht</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>onderbroken</translation>
    </message>
    <message>
        <source>vanished</source>
        <translation>verdwenen</translation>
    </message>
    <message>
        <source>%1: cannot make its folder</source>
        <translation>%1: de map ervan kan niet worden gemaakt</translation>
    </message>
    <message>
        <source>%1: cannot open the journal: %2</source>
        <translation>%1: het journaal kan niet worden geopend: %2</translation>
    </message>
    <message>
        <source>%1: the journal is damaged</source>
        <translation>%1: het journaal is beschadigd</translation>
    </message>
    <message>
        <source>%1: cannot bring the journal up to date: %2</source>
        <translation>%1: het journaal kan niet worden bijgewerkt: %2</translation>
    </message>
    <message>
        <source>%1: THE JOURNAL WAS DAMAGED. It is kept as %2 and a new one is begun: arrivals converted before are not known to the new one as repeats, and continuity starts afresh.</source>
        <extracomment>Said loudly: the record of what was converted before is not in the new journal.</extracomment>
        <translation>%1: HET JOURNAAL WAS BESCHADIGD. Het is bewaard als %2 en er is een nieuw begonnen: eerder omgezette bestanden herkent het nieuwe niet als herhalingen, en de aansluitcontrole begint opnieuw.</translation>
    </message>
    <message>
        <source>kestrelbrookline-inbox: %1
Try &apos;kestrelbrookline-inbox --help&apos; for more information.
</source>
        <extracomment>%1 is what is wrong with the command line.</extracomment>
        <translation>kestrelbrookline-inbox: %1
Meer informatie met &apos;kestrelbrookline-inbox --help&apos;.
</translation>
    </message>
    <message>
        <source>watching %1</source>
        <translation>bewaakt %1</translation>
    </message>
    <message>
        <source>last arrival: %1, %2</source>
        <translation>laatst binnengekomen: %1, %2</translation>
    </message>
    <message>
        <source>%1 was refused</source>
        <extracomment>The title of the desktop notice; %1 the file&apos;s name.</extracomment>
        <translation>%1 is geweigerd</translation>
    </message>
    <message>
        <source>not published: cannot encode it again: %1</source>
        <translation>niet gepubliceerd: kan niet opnieuw worden gecodeerd: %1</translation>
    </message>
    <message>
        <source>not read: it is a symbolic link; put the file itself into INBOX</source>
        <translation>niet gelezen: het is een symbolische koppeling; zet het bestand zelf in de INBOX</translation>
    </message>
    <message>
        <source>not published yet: the journal cannot record it: %1</source>
        <translation>nog niet gepubliceerd: het journaal kan het niet vastleggen: %1</translation>
    </message>
    <message>
        <source>not moved to %1: the journal cannot record it: %2</source>
        <translation>niet naar %1 verplaatst: het journaal kan het niet vastleggen: %2</translation>
    </message>
    <message>
        <source>%1 not synced: %2</source>
        <translation>%1 niet naar schijf geschreven: %2</translation>
    </message>
    <message>
        <source>the journal cannot record why it waits: %1</source>
        <translation>het journaal kan niet vastleggen waarom het wacht: %1</translation>
    </message>
    <message>
        <source>the journal cannot record it: %1</source>
        <translation>het journaal kan het niet vastleggen: %1</translation>
    </message>
    <message>
        <source>%1: cannot make its lock file: %2</source>
        <translation>%1: het vergrendelbestand kan niet worden gemaakt: %2</translation>
    </message>
    <message>
        <source>%1: another kestrelbrookline-inbox (process %2) is using this journal; one at a time</source>
        <extracomment>%2 the process id of the other program.</extracomment>
        <translation>%1: een andere kestrelbrookline-inbox (proces %2) gebruikt dit journaal; één tegelijk</translation>
    </message>
    <message>
        <source>%1: cannot check the journal: %2</source>
        <translation>%1: het journaal kan niet worden gecontroleerd: %2</translation>
    </message>
    <message>
        <source>%1: the journal is damaged, and cannot be set aside: %2</source>
        <translation>%1: het journaal is beschadigd en kan niet opzij worden gezet: %2</translation>
    </message>
    <message>
        <source>it is of version %1, written by a newer kestrelbrookline-inbox; this one knows up to %2</source>
        <extracomment>%1 and %2 are numbers of the journal&apos;s layout.</extracomment>
        <translation>het heeft versie %1, geschreven door een nieuwere kestrelbrookline-inbox; deze kent tot %2</translation>
    </message>
</context>
<context>
    <name>kbc::iso20022</name>
    <message>
        <source>a statement could not be written whole (see its problems)</source>
        <translation>een rekeningafschrift kon niet volledig worden geschreven (zie de problemen)</translation>
    </message>
    <message>
        <source>it holds no statement</source>
        <translation>het bevat geen rekeningafschrift</translation>
    </message>
    <message>
        <source>line %1: an MT940 statement, not an MT942 interim report: write it with --export camt053</source>
        <translation>regel %1: een MT940-rekeningafschrift, geen tussentijds MT942-rekeningoverzicht: schrijf het met --export camt053</translation>
    </message>
    <message>
        <source>line %1: an MT942 interim report, not an MT940 statement: write it with --export camt052</source>
        <translation>regel %1: een tussentijds MT942-rekeningoverzicht, geen MT940-rekeningafschrift: schrijf het met --export camt052</translation>
    </message>
    <message>
        <source>line %1: the statement names no currency</source>
        <translation>regel %1: het rekeningafschrift noemt geen valuta</translation>
    </message>
    <message>
        <source>:28C: sequence %1 is no page number of up to 5 digits: left out of StmtPgntn</source>
        <translation>:28C: volgnummer %1 is geen paginanummer van hoogstens 5 cijfers: weggelaten uit StmtPgntn</translation>
    </message>
    <message>
        <source>:28C: statement number is not a number: left out of ElctrncSeqNb and LglSeqNb</source>
        <translation>:28C: afschriftnummer is geen getal: weggelaten uit ElctrncSeqNb en LglSeqNb</translation>
    </message>
    <message>
        <source>:13D: is no date and time of the form YYMMDDhhmm+hhmm: left out of CreDtTm</source>
        <translation>:13D: is geen datum en tijd van de vorm JJMMDDuumm+uumm: weggelaten uit CreDtTm</translation>
    </message>
    <message>
        <source>camt has no place for the :21: related reference: left out</source>
        <translation>camt heeft geen plaats voor de gerelateerde referentie :21:: weggelaten</translation>
    </message>
    <message>
        <source>camt has no place for the :34F: floor limit: left out</source>
        <translation>camt heeft geen plaats voor de bedragsgrens :34F:: weggelaten</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>is leeg</translation>
    </message>
    <message>
        <source>has a sign: camt gives the direction in CdtDbtInd</source>
        <translation>heeft een voorteken: camt geeft de richting in CdtDbtInd</translation>
    </message>
    <message>
        <source>is not a decimal number with a point</source>
        <translation>is geen decimaal getal met een punt</translation>
    </message>
    <message>
        <source>has more digits than can be added up exactly</source>
        <translation>heeft meer cijfers dan exact kunnen worden opgeteld</translation>
    </message>
    <message>
        <source>not written: the check finds </source>
        <translation>niet geschreven: de controle vindt </translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>niet geschreven: </translation>
    </message>
    <message>
        <source>it holds a document type declaration (DOCTYPE), which ISO 20022 messages never have</source>
        <translation>het bevat een documenttypedeclaratie (DOCTYPE), die ISO 20022-berichten nooit hebben</translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1: %2)</source>
        <translation>het is geen goedgevormde XML (regel %1: %2)</translation>
    </message>
    <message>
        <source>it is XML, but not an ISO 20022 message (it has no Document element)</source>
        <translation>het is XML, maar geen ISO 20022-bericht (het heeft geen element Document)</translation>
    </message>
    <message>
        <source>amount &quot;%1&quot; %2</source>
        <translation>bedrag &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>date &quot;%1&quot; is not a date of the form YYYY-MM-DD</source>
        <translation>datum &quot;%1&quot; is geen datum van de vorm JJJJ-MM-DD</translation>
    </message>
    <message>
        <source>it is XML, but not an ISO 20022 message (its Document is in the namespace %1)</source>
        <translation>het is XML, maar geen ISO 20022-bericht (het Document staat in de naamruimte %1)</translation>
    </message>
    <message>
        <source>its Document element is empty</source>
        <translation>het element Document is leeg</translation>
    </message>
    <message>
        <source>a %1 notification, not a statement or report</source>
        <translation>een melding %1, geen rekeningafschrift en geen tussentijds rekeningoverzicht</translation>
    </message>
    <message>
        <source>an ISO 20022 message with %1, not a statement or report</source>
        <translation>een ISO 20022-bericht met %1, geen rekeningafschrift en geen tussentijds rekeningoverzicht</translation>
    </message>
    <message>
        <source>a %1 message, not a statement or report</source>
        <translation>een bericht %1, geen rekeningafschrift en geen tussentijds rekeningoverzicht</translation>
    </message>
    <message>
        <source>%1 is not a version this program knows (camt.05x.001.02 to .13): read as those are</source>
        <translation>%1 is geen versie die dit programma kent (camt.05x.001.02 tot .13): gelezen zoals die versies</translation>
    </message>
    <message>
        <source>balance %1 has no CdtDbtInd: read as a credit</source>
        <translation>saldo %1 heeft geen CdtDbtInd: gelezen als credit</translation>
    </message>
    <message>
        <source>balance %1 has CdtDbtInd &quot;%2&quot;, neither CRDT nor DBIT: read as a credit</source>
        <translation>saldo %1 heeft CdtDbtInd &quot;%2&quot;, noch CRDT noch DBIT: gelezen als credit</translation>
    </message>
    <message>
        <source>entry has no CdtDbtInd</source>
        <translation>boeking heeft geen CdtDbtInd</translation>
    </message>
    <message>
        <source>entry has CdtDbtInd &quot;%1&quot;, neither CRDT nor DBIT</source>
        <translation>boeking heeft CdtDbtInd &quot;%1&quot;, noch CRDT noch DBIT</translation>
    </message>
    <message>
        <source>entry status &quot;%1&quot; is not BOOK, PDNG or INFO: read as information</source>
        <translation>boekingsstatus &quot;%1&quot; is niet BOOK, PDNG of INFO: gelezen als informatie</translation>
    </message>
    <message>
        <source>entry has no Sts: read as booked</source>
        <translation>boeking heeft geen Sts: gelezen als geboekt</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>its member %1 cannot be read: %2</source>
        <translation>het onderdeel %1 kan niet worden gelezen: %2</translation>
    </message>
    <message>
        <source>its member %1 is damaged: %2</source>
        <translation>het onderdeel %1 is beschadigd: %2</translation>
    </message>
    <message>
        <source>its member %1 inflates to more than the %2 limit</source>
        <translation>het onderdeel %1 pakt uit tot meer dan de grens van %2</translation>
    </message>
    <message>
        <source>it cannot be read as a ZIP file: </source>
        <translation>het kan niet als ZIP-bestand worden gelezen: </translation>
    </message>
    <message>
        <source>it is not a readable ZIP file: </source>
        <translation>het is geen leesbaar ZIP-bestand: </translation>
    </message>
    <message>
        <source>its member %1 is encrypted</source>
        <translation>het onderdeel %1 is versleuteld</translation>
    </message>
    <message>
        <source>its members inflate to more than the %1 limit of all together</source>
        <translation>de onderdelen pakken uit tot meer dan de grens van %1 voor alle samen</translation>
    </message>
    <message>
        <source>its member %1 is itself a ZIP file, which is not read</source>
        <translation>het onderdeel %1 is zelf een ZIP-bestand, dat niet wordt gelezen</translation>
    </message>
    <message>
        <source>member %1 is not XML: skipped</source>
        <translation>onderdeel %1 is geen XML: overgeslagen</translation>
    </message>
    <message>
        <source>member %1 skipped: %2</source>
        <translation>onderdeel %1 overgeslagen: %2</translation>
    </message>
    <message>
        <source>it is a ZIP file without a camt.053 or camt.052 member</source>
        <translation>het is een ZIP-bestand zonder onderdeel camt.053 of camt.052</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; camt&apos;s %3 takes %4: cut after %4</source>
        <translation>%1 is %2 tekens lang; %3 in camt bevat er %4: afgekapt na %4</translation>
    </message>
    <message>
        <source>%1 holds U+%2, which XML cannot carry: written as a space</source>
        <translation>%1 bevat U+%2, dat niet in XML kan staan: als spatie geschreven</translation>
    </message>
    <message>
        <source>the statement&apos;s :86: information</source>
        <translation>de informatie :86: van het rekeningafschrift</translation>
    </message>
    <message>
        <source>the :20: reference with the :28C: number</source>
        <translation>de referentie :20: met het nummer :28C:</translation>
    </message>
    <message>
        <source>the :25: account</source>
        <translation>de rekening :25:</translation>
    </message>
    <message>
        <source>the :61: bank reference</source>
        <translation>de bankreferentie :61:</translation>
    </message>
    <message>
        <source>the :86: booking text ?00</source>
        <translation>de boekingstekst :86: ?00</translation>
    </message>
    <message>
        <source>the :61: type with the :86: GVC</source>
        <translation>de boekingssoort :61: met de GVC :86:</translation>
    </message>
    <message>
        <source>the :86: KREF+ or :61: customer reference</source>
        <translation>de klantreferentie :86: KREF+ of :61:</translation>
    </message>
    <message>
        <source>the :86: EREF+ or :61: customer reference</source>
        <translation>de klantreferentie :86: EREF+ of :61:</translation>
    </message>
    <message>
        <source>the :86: MREF+ mandate reference</source>
        <translation>het machtigingskenmerk :86: MREF+</translation>
    </message>
    <message>
        <source>the :86: remittance information</source>
        <translation>de omschrijving :86:</translation>
    </message>
    <message>
        <source>the :61: supplementary details</source>
        <translation>de aanvullende details :61:</translation>
    </message>
    <message>
        <source>the :86: name</source>
        <translation>de naam :86:</translation>
    </message>
    <message>
        <source>the :86: CRED+ creditor identifier</source>
        <translation>het incassant-ID :86: CRED+</translation>
    </message>
    <message>
        <source>the :86: account ?31</source>
        <translation>de rekening :86: ?31</translation>
    </message>
    <message>
        <source>the :86: bank code ?30</source>
        <translation>de bankcode :86: ?30</translation>
    </message>
    <message>
        <source>the text could not be written</source>
        <translation>de tekst kon niet worden geschreven</translation>
    </message>
    <message>
        <source>it has errors</source>
        <translation>het bevat fouten</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>geannuleerd</translation>
    </message>
    <message>
        <source>it declares no encoding and is not UTF-8 (line %1)</source>
        <translation>het geeft geen codering op en is geen UTF-8 (regel %1)</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>het kan niet worden gelezen: %1</translation>
    </message>
    <message>
        <source>its %1 is in the namespace %2, its Document in none</source>
        <translation>het %1 staat in de naamruimte %2, het Document in geen</translation>
    </message>
    <message>
        <source>its %1 is in no namespace, its Document in %2</source>
        <translation>het %1 staat in geen naamruimte, het Document in %2</translation>
    </message>
    <message>
        <source>its %1 is in the namespace %2, not in its Document&apos;s (%3)</source>
        <translation>het %1 staat in de naamruimte %2, niet in die van het Document (%3)</translation>
    </message>
    <message>
        <source>its Document is a %1, but holds %2 in place of %3</source>
        <translation>het Document is een %1, maar bevat %2 in plaats van %3</translation>
    </message>
    <message>
        <source>its member %1: </source>
        <translation>het onderdeel %1: </translation>
    </message>
</context>
<context>
    <name>kbc::platform</name>
    <message>
        <source>The symbolic link %1 belongs to another user in a folder that everyone may write to, and is not followed</source>
        <translation>De symbolische koppeling %1 is van een andere gebruiker in een map waarin iedereen mag schrijven, en wordt niet gevolgd</translation>
    </message>
    <message>
        <source>Another program put a symbolic link in the file&apos;s place</source>
        <translation>Een ander programma heeft een symbolische koppeling op de plaats van het bestand gezet</translation>
    </message>
    <message>
        <source>The file is read-only</source>
        <translation>Het bestand is alleen-lezen</translation>
    </message>
    <message>
        <source>Another program made a file of this name while this one was being written</source>
        <translation>Een ander programma heeft een bestand met deze naam gemaakt terwijl dit werd geschreven</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Het bestand is niet geopend</translation>
    </message>
    <message>
        <source>The file was changed by another program since it was read</source>
        <translation>Het bestand is door een ander programma gewijzigd sinds het werd gelezen</translation>
    </message>
    <message>
        <source>Another program wrote to the file while it was being replaced: it holds the new content without what that program wrote</source>
        <translation>Een ander programma schreef in het bestand terwijl het werd vervangen: het bevat de nieuwe inhoud zonder wat dat programma schreef</translation>
    </message>
    <message>
        <source>Line %1 holds the character &quot;%2&quot; (U+%3), which %4 cannot hold</source>
        <translation>Regel %1 bevat het teken &quot;%2&quot; (U+%3), dat %4 niet kan bevatten</translation>
    </message>
    <message>
        <source>looks like</source>
        <translation>lijkt op</translation>
    </message>
    <message>
        <source>is marked as</source>
        <translation>is gemarkeerd als</translation>
    </message>
    <message>
        <source>The file %1 %2 but holds an odd number of bytes</source>
        <translation>Het bestand %1 %2, maar bevat een oneven aantal bytes</translation>
    </message>
    <message>
        <source>The file %1 %2 but is not valid UTF-16 (a surrogate without its pair)</source>
        <translation>Het bestand %1 %2, maar is geen geldige UTF-16 (een surrogaat zonder zijn paar)</translation>
    </message>
    <message>
        <source>The file starts with a UTF-8 byte order mark but is not valid UTF-8</source>
        <translation>Het bestand begint met een UTF-8-bytevolgordemarkering, maar is geen geldige UTF-8</translation>
    </message>
    <message>
        <source>No file name was given</source>
        <translation>Er is geen bestandsnaam opgegeven</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8</source>
        <translation>Het bestand is geen geldige UTF-8</translation>
    </message>
    <message>
        <source>%1 is not an encoding known here</source>
        <translation>%1 is hier geen bekende codering</translation>
    </message>
    <message>
        <source>The file does not read as %1 byte for byte: saving it would change it</source>
        <translation>Het bestand laat zich niet byte voor byte als %1 lezen: opslaan zou het wijzigen</translation>
    </message>
    <message>
        <source>the file is not UTF-8 and was read as ISO-8859-1, but its byte 0x%1 suggests %2</source>
        <translation>het bestand is geen UTF-8 en is gelezen als ISO-8859-1, maar de byte 0x%1 wijst op %2</translation>
    </message>
    <message>
        <source>Windows-1250 or CP852</source>
        <translation>Windows-1250 of CP852</translation>
    </message>
    <message>
        <source>ISO-8859-2 or Windows-1250</source>
        <translation>ISO-8859-2 of Windows-1250</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8</source>
        <translation>De tekst is geen geldige UTF-8</translation>
    </message>
    <message>
        <source>it is a directory</source>
        <translation>het is een map</translation>
    </message>
    <message>
        <source>it is a named pipe (FIFO)</source>
        <translation>het is een named pipe (FIFO)</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>het is een apparaat</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>het is geen gewoon bestand</translation>
    </message>
    <message>
        <source>it is larger than the %1 MB limit</source>
        <translation>het is groter dan de grens van %1 MB</translation>
    </message>
    <message>
        <source>another program kept changing it while it was read</source>
        <translation>een ander programma bleef het wijzigen terwijl het werd gelezen</translation>
    </message>
    <message>
        <source>it was cut short while it was read</source>
        <translation>het werd ingekort terwijl het werd gelezen</translation>
    </message>
    <message>
        <source>mixed</source>
        <extracomment>The line ends of a document: &quot;Line ends: mixed&quot; in the status bar.</extracomment>
        <translation>gemengd</translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>The line ends of a document without any: &quot;Line ends: none&quot;.</extracomment>
        <translation>geen</translation>
    </message>
</context>
<context>
    <name>kbc::statements</name>
    <message>
        <source>is missing</source>
        <translation>ontbreekt</translation>
    </message>
    <message>
        <source>has no decimal comma</source>
        <translation>heeft geen decimale komma</translation>
    </message>
    <message>
        <source>has no digit before its decimal comma</source>
        <translation>heeft geen cijfer voor de decimale komma</translation>
    </message>
    <message>
        <source>is not a number (digits with one decimal comma)</source>
        <translation>is geen getal (cijfers met één decimale komma)</translation>
    </message>
    <message>
        <source>has more digits than can be added up exactly</source>
        <translation>heeft meer cijfers dan exact kunnen worden opgeteld</translation>
    </message>
    <message>
        <source>statement has no %1</source>
        <translation>rekeningafschrift heeft geen %1</translation>
    </message>
    <message>
        <source>statement has neither LglSeqNb nor ElctrncSeqNb: it has no number</source>
        <translation>rekeningafschrift heeft geen LglSeqNb en geen ElctrncSeqNb: het heeft geen nummer</translation>
    </message>
    <message>
        <source>%1 is in %2, %3 in %4</source>
        <translation>%1 is in %2, %3 in %4</translation>
    </message>
    <message>
        <source>statement line funds code %1 is not the last letter of %2&apos;s currency %3</source>
        <translation>fondscode %1 van de boekingsregel is niet de laatste letter van de valuta %3 van %2</translation>
    </message>
    <message>
        <source>balances do not add up: opening %1 + entries %2 = %3, closing says %4 (difference %5)</source>
        <translation>saldi kloppen niet: beginsaldo %1 + boekingen %2 = %3, eindsaldo volgens afschrift %4 (verschil %5)</translation>
    </message>
    <message>
        <source>the amounts are too large to add up exactly</source>
        <translation>de bedragen zijn te groot om exact op te tellen</translation>
    </message>
    <message>
        <source>%1 says %2, the entries add up to %3</source>
        <translation>%1 noemt %2, de boekingen komen uit op %3</translation>
    </message>
    <message>
        <source>opening balance %1 %2 is not the closing balance %3 %4 of the account&apos;s statement before (line %5)</source>
        <translation>beginsaldo %1 %2 is niet het eindsaldo %3 %4 van het vorige rekeningafschrift van deze rekening (regel %5)</translation>
    </message>
    <message>
        <source>the text holds no statement</source>
        <translation>de tekst bevat geen rekeningafschrift</translation>
    </message>
    <message>
        <source>1 line ends in a bare LF instead of CR LF: &quot;Format text&quot; fixes it</source>
        <translation>1 regel eindigt op een losse LF in plaats van CR LF: &quot;Tekst opmaken&quot; verhelpt dat</translation>
    </message>
    <message>
        <source>%1 lines end in a bare LF instead of CR LF: &quot;Format text&quot; fixes them</source>
        <translation>%1 regels eindigen op een losse LF in plaats van CR LF: &quot;Tekst opmaken&quot; verhelpt dat</translation>
    </message>
    <message>
        <source>statement has no account (:25:), which MT940 cannot do without</source>
        <translation>rekeningafschrift heeft geen rekening (:25:), waar MT940 niet zonder kan</translation>
    </message>
    <message>
        <source>%1 (from %2)</source>
        <translation>%1 (uit %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is written &quot;%2&quot;: %3</source>
        <translation>&quot;%1&quot; wordt geschreven als &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>the SWIFT character set lacks some of it</source>
        <translation>de SWIFT-tekenset mist een deel ervan</translation>
    </message>
    <message>
        <source>ISO-8859-1 lacks some of it</source>
        <translation>ISO-8859-1 mist een deel ervan</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is cut to %2 characters: &quot;%3&quot;</source>
        <translation>&quot;%1&quot; wordt ingekort tot %2 tekens: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1 has %2 decimals, more than MT940 can hold</source>
        <translation>%1 heeft %2 decimalen, meer dan MT940 kan bevatten</translation>
    </message>
    <message>
        <source>%1 %2 has more than 15 characters, more than MT940 can hold</source>
        <translation>%1 %2 heeft meer dan 15 tekens, meer dan MT940 kan bevatten</translation>
    </message>
    <message>
        <source>an entry for information only is left out</source>
        <translation>een boeking die alleen ter informatie is, wordt weggelaten</translation>
    </message>
    <message>
        <source>a %1 entry is left out: MT940 holds booked entries only</source>
        <translation>een boeking met status %1 wordt weggelaten: MT940 bevat alleen boekingen met status &quot;booked&quot;</translation>
    </message>
    <message>
        <source>statement line has no amount that can be written</source>
        <translation>boekingsregel heeft geen bedrag dat kan worden geschreven</translation>
    </message>
    <message>
        <source>statement has neither an opening nor a closing balance, which MT940 cannot do without</source>
        <translation>rekeningafschrift heeft geen beginsaldo en geen eindsaldo, waar MT940 niet zonder kan</translation>
    </message>
    <message>
        <source>no BIC of eight or eleven characters; the address %1 is written</source>
        <translation>geen BIC van acht of elf tekens; het adres %1 wordt geschreven</translation>
    </message>
    <message>
        <source>no creation time; the statement&apos;s date is written</source>
        <translation>geen aanmaaktijd; de datum van het rekeningafschrift wordt geschreven</translation>
    </message>
    <message>
        <source>an MT942 has no balances; the report&apos;s are left out</source>
        <translation>een MT942 heeft geen saldi; die van het tussentijdse rekeningoverzicht worden weggelaten</translation>
    </message>
    <message>
        <source>no reference; %1 is written</source>
        <translation>geen referentie; %1 wordt geschreven</translation>
    </message>
    <message>
        <source>no statement number; 1 is written</source>
        <translation>geen afschriftnummer; 1 wordt geschreven</translation>
    </message>
    <message>
        <source>statement number %1 has more than five digits; its last five are written: %2</source>
        <translation>afschriftnummer %1 heeft meer dan vijf cijfers; de laatste vijf worden geschreven: %2</translation>
    </message>
    <message>
        <source>%1 lacks its date, currency or amount</source>
        <translation>aan %1 ontbreekt de datum, valuta of het bedrag</translation>
    </message>
    <message>
        <source>no creation time; :13D: is left out</source>
        <translation>geen aanmaaktijd; :13D: wordt weggelaten</translation>
    </message>
    <message>
        <source>creation time %1 has no time zone; +0000 is written</source>
        <translation>aanmaaktijd %1 heeft geen tijdzone; +0000 wordt geschreven</translation>
    </message>
    <message>
        <source>statement line has no value date and no booking date</source>
        <translation>boekingsregel heeft geen valutadatum en geen boekdatum</translation>
    </message>
    <message>
        <source>no value date; the booking date is written</source>
        <translation>geen valutadatum; de boekdatum wordt geschreven</translation>
    </message>
    <message>
        <source>statement line has no type that can be written</source>
        <translation>boekingsregel heeft geen boekingssoort die kan worden geschreven</translation>
    </message>
    <message>
        <source>SWIFT&apos;s form has no :86:; the entry&apos;s details are left out</source>
        <translation>de SWIFT-vorm heeft geen :86:; de details van de boeking worden weggelaten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has slashes a reference may not have; %2 is written</source>
        <translation>&quot;%1&quot; heeft schuine strepen die een referentie niet mag hebben; %2 wordt geschreven</translation>
    </message>
    <message>
        <source>the text past six lines is left out</source>
        <translation>de tekst na zes regels wordt weggelaten</translation>
    </message>
    <message>
        <source>a line &quot;%1&quot; would start a field or end the statement: its first character is written &apos;.&apos;</source>
        <translation>een regel &quot;%1&quot; zou een veld beginnen of het rekeningafschrift beëindigen: het eerste teken wordt geschreven als &apos;.&apos;</translation>
    </message>
    <message>
        <source>the entry holds %1 transactions; the :86: names the first</source>
        <translation>de boeking bevat %1 transacties; de :86: noemt de eerste</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and any purpose text after it are left out: :86: holds ten purpose subfields and six lines of 65 characters</source>
        <translation>&quot;%1&quot; en de omschrijving erna worden weggelaten: :86: bevat tien subvelden voor de omschrijving en zes regels van 65 tekens</translation>
    </message>
    <message>
        <source>the lines end in a bare CR instead of CR LF: they are read as lines</source>
        <translation>de regels eindigen op een losse CR in plaats van CR LF: ze worden als regels gelezen</translation>
    </message>
    <message>
        <source>text after the last statement is not a trailer</source>
        <translation>tekst na het laatste rekeningafschrift is geen sluitrecord</translation>
    </message>
    <message>
        <source>line starts like a field :%1: but goes on with the information before: it is read as its text</source>
        <translation>regel begint als een veld :%1:, maar zet de informatie ervoor voort: hij wordt als tekst daarvan gelezen</translation>
    </message>
    <message>
        <source>this line belongs to no field</source>
        <translation>deze regel hoort bij geen veld</translation>
    </message>
    <message>
        <source>a &quot;-&quot; line inside a statement, before its closing balance: it is read as a separator</source>
        <translation>een regel &quot;-&quot; in een rekeningafschrift, voor het eindsaldo: hij wordt als scheidingsteken gelezen</translation>
    </message>
    <message>
        <source>:%1: value %2 is shorter than ten digits: &quot;Add Zeros&quot; fills it</source>
        <translation>:%1: waarde %2 is korter dan tien cijfers: &quot;Nullen aanvullen&quot; vult hem aan</translation>
    </message>
    <message>
        <source>:%1: value ends in blanks: it is read without them</source>
        <translation>:%1: waarde eindigt op spaties: die worden bij het lezen weggelaten</translation>
    </message>
    <message>
        <source>field :%1: is not a field of a statement; it is left out of the export</source>
        <translation>veld :%1: is geen veld van een rekeningafschrift; het wordt weggelaten uit de export</translation>
    </message>
    <message>
        <source>field :%1: is given twice in one statement: the first, on line %2, is kept</source>
        <translation>veld :%1: staat twee keer in één rekeningafschrift: het eerste, op regel %2, wordt behouden</translation>
    </message>
    <message>
        <source>statement line has more than two lines: this one is kept in its supplementary details</source>
        <translation>boekingsregel heeft meer dan twee regels: deze wordt bewaard in de aanvullende details</translation>
    </message>
    <message>
        <source>field :NS: is not a standard field: it is kept as text of the field before it</source>
        <translation>veld :NS: is geen standaardveld: het wordt bewaard als tekst van het veld ervoor</translation>
    </message>
    <message>
        <source>statement line is wrapped before its amount: this line is read as its rest</source>
        <translation>boekingsregel is afgebroken voor het bedrag: deze regel wordt als het vervolg gelezen</translation>
    </message>
    <message>
        <source>a field is wrapped after its first colon: this line and the next are read as one</source>
        <translation>een veld is afgebroken na de eerste dubbele punt: deze en de volgende regel worden als één gelezen</translation>
    </message>
    <message>
        <source>character %1(U+%2) is outside the SWIFT character set</source>
        <translation>teken %1(U+%2) valt buiten de SWIFT-tekenset</translation>
    </message>
    <message>
        <source>line is %1 characters long, at most %2 are allowed</source>
        <translation>regel is %1 tekens lang, hoogstens %2 zijn toegestaan</translation>
    </message>
    <message>
        <source>%1 is empty</source>
        <translation>%1 is leeg</translation>
    </message>
    <message>
        <source>%1 %2 is longer than %3 characters</source>
        <translation>%1 %2 is langer dan %3 tekens</translation>
    </message>
    <message>
        <source>statement number %1 is not a number with an optional /sequence</source>
        <translation>afschriftnummer %1 is geen getal met een optioneel /volgnummer</translation>
    </message>
    <message>
        <source> (with its leading zeros)</source>
        <translation> (met de voorloopnullen)</translation>
    </message>
    <message>
        <source>%1 %2 is too short: it needs a mark, a date, a currency and an amount</source>
        <translation>%1 %2 is te kort: nodig zijn een debet/credit-teken, een datum, een valuta en een bedrag</translation>
    </message>
    <message>
        <source>statement line mark %1 is not C, D, RC or RD</source>
        <translation>debet/credit-teken %1 van de boekingsregel is niet C, D, RC of RD</translation>
    </message>
    <message>
        <source>statement line type %1 is not N, F or S and three characters</source>
        <translation>boekingssoort %1 van de boekingsregel bestaat niet uit N, F of S en drie tekens</translation>
    </message>
    <message>
        <source>statement line type %1 has a blank: it is N, F or S and three characters</source>
        <translation>boekingssoort %1 van de boekingsregel heeft een spatie: verwacht worden N, F of S en drie tekens</translation>
    </message>
    <message>
        <source>statement line entry date %1 does not exist</source>
        <translation>boekdatum %1 van de boekingsregel bestaat niet</translation>
    </message>
    <message>
        <source>information has more than six lines</source>
        <translation>informatie heeft meer dan zes regels</translation>
    </message>
    <message>
        <source>:13D: date and time %1 is not YYMMDDHHMM and a time zone (+hhmm)</source>
        <translation>:13D: datum en tijd %1 hebben niet de vorm JJMMDDuumm met een tijdzone (+uumm)</translation>
    </message>
    <message>
        <source>%1 %2 does not start with their number</source>
        <translation>%1 %2 begint niet met het aantal</translation>
    </message>
    <message>
        <source>the opening balance is missing; computed from the closing balance and the entries: %1</source>
        <extracomment>%1 is the balance computed, as &quot;C EUR 1000,00&quot;.</extracomment>
        <translation>het beginsaldo ontbreekt; berekend uit het eindsaldo en de boekingen: %1</translation>
    </message>
    <message>
        <source>the closing balance is missing; computed from the opening balance and the entries: %1</source>
        <translation>het eindsaldo ontbreekt; berekend uit het beginsaldo en de boekingen: %1</translation>
    </message>
    <message>
        <source>opening balance</source>
        <translation>beginsaldo</translation>
    </message>
    <message>
        <source>closing balance</source>
        <translation>eindsaldo</translation>
    </message>
    <message>
        <source>available balance</source>
        <translation>beschikbaar saldo</translation>
    </message>
    <message>
        <source>forward balance</source>
        <translation>toekomstig saldo</translation>
    </message>
    <message>
        <source>:61: value date</source>
        <translation>:61: valutadatum</translation>
    </message>
    <message>
        <source>statement line amount</source>
        <translation>bedrag van de boekingsregel</translation>
    </message>
    <message>
        <source>:61: type</source>
        <translation>:61: boekingssoort</translation>
    </message>
    <message>
        <source>:61: supplementary details</source>
        <translation>:61: aanvullende details</translation>
    </message>
    <message>
        <source>:61: customer reference</source>
        <translation>:61: klantreferentie</translation>
    </message>
    <message>
        <source>:61: bank reference</source>
        <translation>:61: bankreferentie</translation>
    </message>
    <message>
        <source>:20: reference</source>
        <translation>:20: referentie</translation>
    </message>
    <message>
        <source>:25: account</source>
        <translation>:25: rekening</translation>
    </message>
    <message>
        <source>account (Acct/Id)</source>
        <translation>rekening (Acct/Id)</translation>
    </message>
    <message>
        <source>:28C: statement number</source>
        <translation>:28C: afschriftnummer</translation>
    </message>
    <message>
        <source>:60F: opening balance</source>
        <translation>:60F: beginsaldo</translation>
    </message>
    <message>
        <source>opening balance (Bal OPBD or PRCD)</source>
        <translation>beginsaldo (Bal OPBD of PRCD)</translation>
    </message>
    <message>
        <source>:62F: closing balance</source>
        <translation>:62F: eindsaldo</translation>
    </message>
    <message>
        <source>closing balance (Bal CLBD)</source>
        <translation>eindsaldo (Bal CLBD)</translation>
    </message>
    <message>
        <source>the opening balance</source>
        <translation>het beginsaldo</translation>
    </message>
    <message>
        <source>the :34F: floor limit</source>
        <translation>de bedragsgrens :34F:</translation>
    </message>
    <message>
        <source>:90D: debit entries</source>
        <translation>:90D: debetboekingen</translation>
    </message>
    <message>
        <source>:90C: credit entries</source>
        <translation>:90C: creditboekingen</translation>
    </message>
    <message>
        <source>:21: related reference</source>
        <translation>:21: gerelateerde referentie</translation>
    </message>
    <message>
        <source>date</source>
        <translation>datum</translation>
    </message>
    <message>
        <source>statement line</source>
        <translation>boekingsregel</translation>
    </message>
    <message>
        <source>value date</source>
        <translation>valutadatum</translation>
    </message>
    <message>
        <source>statement line customer reference</source>
        <translation>klantreferentie van de boekingsregel</translation>
    </message>
    <message>
        <source>statement line bank reference</source>
        <translation>bankreferentie van de boekingsregel</translation>
    </message>
    <message>
        <source>:34F: floor limit</source>
        <translation>:34F: bedragsgrens</translation>
    </message>
    <message>
        <source>%1 says %2, the report has %3</source>
        <translation>%1 noemt %2, het tussentijdse rekeningoverzicht heeft er %3</translation>
    </message>
    <message>
        <source>a DOS end-of-file mark (^Z) between files: it is read as a separator</source>
        <translation>een DOS-bestandseindeteken (^Z) tussen bestanden: het wordt als scheidingsteken gelezen</translation>
    </message>
    <message>
        <source>:86: ?32-?33 name</source>
        <translation>:86: ?32-?33 naam</translation>
    </message>
    <message>
        <source>:86: ?20-?29 purpose</source>
        <translation>:86: ?20-?29 omschrijving</translation>
    </message>
    <message>
        <source>%1 has no currency before its amount %2</source>
        <translation>%1: geen valuta vóór het bedrag %2</translation>
    </message>
    <message>
        <source>statement line type %1 ends in a blank: it is read as %1</source>
        <translation>boekingssoort %1 van de boekingsregel eindigt op een spatie: ze wordt gelezen als %1</translation>
    </message>
    <message>
        <source>%1 statement line types end in a blank (the first: %2): each is read without it</source>
        <translation>%1 boekingssoorten van boekingsregels eindigen op een spatie (de eerste: %2): ze worden zonder de spatie gelezen</translation>
    </message>
    <message>
        <source>%1 (%2 times in this statement)</source>
        <extracomment>%1 is the first warning of its kind, %2 how often it was found.</extracomment>
        <translation>%1 (%2 keer in dit rekeningafschrift)</translation>
    </message>
    <message>
        <source>statement number %1 is not a number, nor starts with one of up to five digits; 1 is written</source>
        <translation>afschriftnummer %1 is geen getal en begint niet met een getal van hoogstens vijf cijfers; 1 wordt geschreven</translation>
    </message>
    <message>
        <source>statement number %1 is not a number; the number it starts with is written: %2</source>
        <translation>afschriftnummer %1 is geen getal; het getal waarmee het begint wordt geschreven: %2</translation>
    </message>
    <message>
        <source>the report&apos;s summary gives %1 of %2; %3 of %4 are written, and summed</source>
        <extracomment>%1 and %3 are counts of entries, %2 and %4 their sums.</extracomment>
        <translation>de totalen van het tussentijdse rekeningoverzicht noemen %1 voor %2; %3 voor %4 worden geschreven en opgeteld</translation>
    </message>
    <message>
        <source>neither a value date nor a booking date; the statement&apos;s date %1 is written</source>
        <translation>geen valutadatum en geen boekdatum; de datum van het rekeningafschrift %1 wordt geschreven</translation>
    </message>
    <message>
        <source>:61: amount</source>
        <translation>:61: bedrag</translation>
    </message>
    <message>
        <source>the entry is in %1, its account in %2; an MT940 line has no currency of its own, so its amount reads as one in %2</source>
        <translation>de boeking is in %1, de rekening in %2; een MT940-boekingsregel heeft geen eigen valuta, dus het bedrag wordt gelezen als een bedrag in %2</translation>
    </message>
    <message>
        <source>:61: entry date</source>
        <translation>:61: boekdatum</translation>
    </message>
    <message>
        <source>booking date %1 is more than half a year from the value date %2; the entry date, written without its year, reads as %3</source>
        <translation>boekdatum %1 ligt meer dan een half jaar af van de valutadatum %2; de boekdatum, zonder jaar geschreven, wordt gelezen als %3</translation>
    </message>
    <message>
        <source>runs of blanks, hyphens, colons or braces are written as their first character, as no line may start with one</source>
        <translation>reeksen spaties, streepjes, dubbele punten of accolades worden als hun eerste teken geschreven, omdat geen regel ermee mag beginnen</translation>
    </message>
    <message>
        <source>opening balance date</source>
        <translation>datum van het beginsaldo</translation>
    </message>
    <message>
        <source>opening balance mark</source>
        <translation>debet/credit-teken van het beginsaldo</translation>
    </message>
    <message>
        <source>opening balance currency</source>
        <translation>valuta van het beginsaldo</translation>
    </message>
    <message>
        <source>opening balance amount</source>
        <translation>bedrag van het beginsaldo</translation>
    </message>
    <message>
        <source>closing balance date</source>
        <translation>datum van het eindsaldo</translation>
    </message>
    <message>
        <source>closing balance mark</source>
        <translation>debet/credit-teken van het eindsaldo</translation>
    </message>
    <message>
        <source>closing balance currency</source>
        <translation>valuta van het eindsaldo</translation>
    </message>
    <message>
        <source>closing balance amount</source>
        <translation>bedrag van het eindsaldo</translation>
    </message>
    <message>
        <source>available balance date</source>
        <translation>datum van het beschikbare saldo</translation>
    </message>
    <message>
        <source>available balance mark</source>
        <translation>debet/credit-teken van het beschikbare saldo</translation>
    </message>
    <message>
        <source>available balance currency</source>
        <translation>valuta van het beschikbare saldo</translation>
    </message>
    <message>
        <source>available balance amount</source>
        <translation>bedrag van het beschikbare saldo</translation>
    </message>
    <message>
        <source>forward balance date</source>
        <translation>datum van het toekomstige saldo</translation>
    </message>
    <message>
        <source>forward balance mark</source>
        <translation>debet/credit-teken van het toekomstige saldo</translation>
    </message>
    <message>
        <source>forward balance currency</source>
        <translation>valuta van het toekomstige saldo</translation>
    </message>
    <message>
        <source>forward balance amount</source>
        <translation>bedrag van het toekomstige saldo</translation>
    </message>
    <message>
        <source>statement line value date</source>
        <translation>valutadatum van de boekingsregel</translation>
    </message>
    <message>
        <source>:34F: floor limit currency</source>
        <translation>valuta van de :34F:-bedragsgrens</translation>
    </message>
    <message>
        <source>:34F: floor limit amount</source>
        <translation>bedrag van de :34F:-bedragsgrens</translation>
    </message>
    <message>
        <source>:90D: debit entries currency</source>
        <translation>valuta van de :90D:-debetboekingen</translation>
    </message>
    <message>
        <source>:90D: debit entries amount</source>
        <translation>bedrag van de :90D:-debetboekingen</translation>
    </message>
    <message>
        <source>:90C: credit entries currency</source>
        <translation>valuta van de :90C:-creditboekingen</translation>
    </message>
    <message>
        <source>:90C: credit entries amount</source>
        <translation>bedrag van de :90C:-creditboekingen</translation>
    </message>
    <message>
        <source>:13D: date</source>
        <translation>datum in :13D:</translation>
    </message>
    <message>
        <source>%1 %2 is not a date (YYMMDD)</source>
        <translation>%1 %2 is geen datum (JJMMDD)</translation>
    </message>
    <message>
        <source>%1 %2 does not exist</source>
        <translation>%1 %2 bestaat niet</translation>
    </message>
    <message>
        <source>%1 %2%3</source>
        <comment>the amount named, as written and a blank, what is wrong with it</comment>
        <translation>%1 %2%3</translation>
    </message>
    <message>
        <source>%1 %2 is longer than %3 characters%4</source>
        <translation>%1 %2 is langer dan %3 tekens%4</translation>
    </message>
    <message>
        <source>%1 %2 is not three letters</source>
        <translation>%1 %2 bestaat niet uit drie letters</translation>
    </message>
    <message>
        <source>%1 %2 is not C or D</source>
        <translation>%1 %2 is niet C of D</translation>
    </message>
</context>
</TS>
