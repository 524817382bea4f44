<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en_US">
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
</context>
<context>
    <name>kbc::CheckSummary</name>
    <message>
        <source>balances add up</source>
        <extracomment>Follows &quot;3 statements, 41 entries&quot; in the status bar.</extracomment>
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
        <source>Text (.txt) (*.txt);;Statements (*.sta *.mt940 *.940);;ISO 20022 statements (*.xml *.zip);;All files (*)</source>
        <extracomment>As the save dialog&apos;s filters, with camt files.</extracomment>
        <translation>Tekst (.txt) (*.txt);;Rekeningafschriften (*.sta *.mt940 *.940);;ISO 20022-rekeningafschriften (*.xml *.zip);;Alle bestanden (*)</translation>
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
        <translation>Bevestiging van opslaan</translation>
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
        <translation>Regeleinden CR LF: klaar voor Nullen aanvullen.</translation>
    </message>
    <message>
        <source>Mixed line ends: only CR LF lines get zeros.</source>
        <translation>Gemengde regeleinden: alleen regels met CR LF krijgen nullen.</translation>
    </message>
    <message>
        <source>LF line ends? Press Format text first, then Add Zeros.</source>
        <translation>Regeleinden LF? Eerst Tekst opmaken, dan Nullen aanvullen.</translation>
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
        <source>%1 %2
Turns bare LF line ends of bank statements into CR LF and fills the :25: and :28: values with zeros to ten digits.
Qt %3, QScintilla %4
Distributed under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <translation>%1 %2
Zet losse LF-regeleinden van rekeningafschriften om in CR LF en vult de waarden van :25: en :28: met nullen aan tot tien cijfers.
Qt %3, QScintilla %4
Verspreid onder de GNU General Public License, versie 3 of later (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>Line %1: %2: Encoding &gt; Reopen with Encoding reads it in another</source>
        <translation>Regel %1: %2: Codering &gt; Opnieuw openen met codering leest het in een andere</translation>
    </message>
    <message>
        <source>Line ends: %1</source>
        <translation>Regeleinden: %1</translation>
    </message>
    <message>
        <source>%1. The caret is on line %2.</source>
        <translation>%1. De cursor staat op regel %2.</translation>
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
    <name>kbc::StatementCheckView</name>
    <message>
        <source>Statement check</source>
        <translation>Rekeningafschrift controleren</translation>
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
        <source>Kestrelbrookline Converter: an editor for bank statement files (SWIFT MT940 style
tagged lines) with the commands Format text and Add Zeros.</source>
        <translation>Kestrelbrookline Converter: een editor voor rekeningafschriftbestanden (regels met
veldcodes in de stijl van SWIFT MT940) met de opdrachten Tekst opmaken en Nullen aanvullen.</translation>
    </message>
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
        <source>--export reads one FILE</source>
        <translation>--export leest één FILE</translation>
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
        <source>Converts bank statement files (SWIFT MT940 style tagged lines) the way the buttons
of Kestrelbrookline Converter do, for scripts and scheduled jobs.
Exit status: 0 when every file was converted, 1 when any failed (the others are
still converted, the failed ones left as they were), 2 for a usage error.
With --dry-run: 0 when no file would change, 3 when some file would change,
1 when any failed.</source>
        <translation>Zet rekeningafschriftbestanden (regels met veldcodes in de stijl van SWIFT MT940) om zoals
de knoppen van Kestrelbrookline Converter, voor scripts en geplande taken.
Afsluitstatus: 0 als elk bestand is omgezet, 1 als er een mislukte (de andere worden
toch omgezet, de mislukte blijven zoals ze waren), 2 bij verkeerd gebruik.
Met --dry-run: 0 als geen bestand zou veranderen, 3 als een bestand zou veranderen,
1 als er een mislukte.</translation>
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
        <translation>&quot;Nullen aanvullen&quot;: de waarden van één tot negen cijfers in de regels :25: en :28: met voorloopnullen aanvullen tot tien cijfers. Met --format-text draait het als tweede.</translation>
    </message>
    <message>
        <source>Write the result to OUTPUT (&apos;-&apos; for standard output). One FILE only.</source>
        <translation>Het resultaat naar OUTPUT schrijven (&apos;-&apos; voor standaarduitvoer). Slechts één FILE.</translation>
    </message>
    <message>
        <source>Rewrite every FILE in place, atomically, in its own encoding and keeping its permissions.</source>
        <translation>Elke FILE ter plaatse herschrijven, atomair, in de eigen codering en met behoud van de rechten.</translation>
    </message>
    <message>
        <source>With --in-place, convert up to N files at a time (default: the number of processor cores).</source>
        <translation>Met --in-place tot N bestanden tegelijk omzetten (standaard: het aantal processorkernen).</translation>
    </message>
    <message>
        <source>No summary lines and no closing tally (errors are still shown).</source>
        <translation>Geen samenvattingen en geen eindtelling (fouten worden nog getoond).</translation>
    </message>
    <message>
        <source>Say also where the result of each file went, or that it was left as it was.</source>
        <translation>Ook zeggen waar het resultaat van elk bestand heen ging, of dat het bleef zoals het was.</translation>
    </message>
    <message>
        <source>Say which files the commands would change and how; write nothing.</source>
        <translation>Zeggen welke bestanden de opdrachten zouden wijzigen en hoe; niets schrijven.</translation>
    </message>
    <message>
        <source>With --in-place, keep the original of a rewritten FILE as FILE.orig (--backup=SUFFIX: FILE and SUFFIX). An existing backup is not replaced, and its FILE not rewritten, without --force.</source>
        <translation>Met --in-place het origineel van een herschreven FILE bewaren als FILE.orig (--backup=SUFFIX: FILE en SUFFIX). Een bestaande reservekopie wordt zonder --force niet vervangen, en de FILE ervan niet herschreven.</translation>
    </message>
    <message>
        <source>With --backup, replace a backup left by an earlier run.</source>
        <translation>Met --backup een reservekopie van een eerdere run vervangen.</translation>
    </message>
    <message>
        <source>A written file keeps the modification time of its FILE.</source>
        <translation>Een geschreven bestand behoudt de wijzigingstijd van de FILE.</translation>
    </message>
    <message>
        <source>Check every FILE as an import would and list its problems on standard error, one a line. Exit status 1 when a file has an error.</source>
        <translation>Elke FILE controleren zoals een import dat doet en de problemen op standaardfout tonen, één per regel. Afsluitstatus 1 als een bestand een fout heeft.</translation>
    </message>
    <message>
        <source>Write the entries of FILE as json or csv, or its statements as mt940 (MT942 for interim reports) or as an ISO 20022 camt.053.001.08 document (camt053; camt052 for MT942 interim reports), to standard output, or OUTPUT with -o.</source>
        <translation>De boekingen van FILE schrijven als json of csv, of de rekeningafschriften als mt940 (MT942 voor tussentijdse rapporten) of als ISO 20022-document camt.053.001.08 (camt053; camt052 voor tussentijdse MT942-rapporten), naar standaarduitvoer, of met -o naar OUTPUT.</translation>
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
        <source>not read: it is larger than the %1 MB limit</source>
        <translation>niet gelezen: het is groter dan de grens van %1 MB</translation>
    </message>
    <message>
        <source>cannot open: </source>
        <translation>kan niet worden geopend: </translation>
    </message>
    <message>
        <source>not read: it is a directory</source>
        <translation>niet gelezen: het is een map</translation>
    </message>
    <message>
        <source>not read: it is a named pipe (FIFO)</source>
        <translation>niet gelezen: het is een named pipe (FIFO)</translation>
    </message>
    <message>
        <source>not read: it is a device</source>
        <translation>niet gelezen: het is een apparaat</translation>
    </message>
    <message>
        <source>not read: it is not a regular file</source>
        <translation>niet gelezen: het is geen gewoon bestand</translation>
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
        <source>not written: it is a directory</source>
        <translation>niet geschreven: het is een map</translation>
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
        <translation>%1: %2 en %3 in totaal; de eerste %4 staan in de lijst</translation>
    </message>
    <message>
        <source>SOURCE_DATE_EPOCH is not a number of seconds since 1970: &apos;%1&apos;</source>
        <translation>SOURCE_DATE_EPOCH is geen aantal seconden sinds 1970: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not written: it is ISO 20022 camt already; --export camt053 and camt052 write MT940 statements and MT942 reports as camt</source>
        <translation>niet geschreven: het is al ISO 20022-camt; --export camt053 en camt052 schrijven MT940-rekeningafschriften en MT942-rapporten als camt</translation>
    </message>
    <message>
        <source>not written: it holds no statement</source>
        <translation>niet geschreven: het bevat geen rekeningafschrift</translation>
    </message>
    <message>
        <source>not written: it has errors (listed above); --check lists them all</source>
        <translation>niet geschreven: het heeft fouten (hierboven vermeld); --check toont ze allemaal</translation>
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
        <translation>saldi kloppen niet: beginsaldo %1 + boekingen %2 = %3, eindsaldo zegt %4 (verschil %5)</translation>
    </message>
    <message>
        <source>the amounts are too large to add up exactly</source>
        <translation>de bedragen zijn te groot om exact op te tellen</translation>
    </message>
    <message>
        <source>%1 says %2 entries, the report has %3</source>
        <translation>%1 noemt %2 boekingen, het rapport heeft er %3</translation>
    </message>
    <message>
        <source>%1 says %2, the entries add up to %3</source>
        <translation>%1 noemt %2, de boekingen komen op %3</translation>
    </message>
    <message>
        <source>opening balance %1 %2 is not the closing balance %3 %4 of the account&apos;s statement before (line %5)</source>
        <translation>beginsaldo %1 %2 is niet het eindsaldo %3 %4 van het vorige rekeningafschrift van de rekening (regel %5)</translation>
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
</context>
</TS>
