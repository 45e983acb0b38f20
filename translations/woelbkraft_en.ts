<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Lernprogramm zum Brückenbau</source>
        <translation>Teaching program on bridge building</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Ungültiger Wert &apos;%1&apos; für --%2: erwartet wird %3.</source>
        <translation>Bad value &apos;%1&apos; for --%2: expected %3.</translation>
    </message>
    <message>
        <source> oder </source>
        <translation> or </translation>
    </message>
    <message>
        <source>%1 bis %2 in Schritten von 0.1</source>
        <translation>%1 to %2 in steps of 0.1</translation>
    </message>
    <message>
        <source>eine ganze Zahl von %1 bis %2</source>
        <translation>an integer from %1 to %2</translation>
    </message>
    <message>
        <source>Optionen:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Diese Hilfe zeigen und beenden.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Name und Version des Programms zeigen und beenden.</source>
        <translation>Show the program&apos;s name and version and exit.</translation>
    </message>
    <message>
        <source>Sprache dieses Laufs: de (Deutsch) oder en (Englisch).</source>
        <translation>Language of this run: de (German) or en (English).</translation>
    </message>
    <message>
        <source>Anzahl der Lasten: %1.</source>
        <translation>Number of loads: %1.</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>count</translation>
    </message>
    <message>
        <source>Gewicht jeder Last, F1 zuerst, durch Kommas getrennt, jedes %1.</source>
        <translation>Weight of every load, F1 first, comma-separated, each %1.</translation>
    </message>
    <message>
        <source>Abstand des Zentralpunkts in Pixeln, %1 bis %2.</source>
        <translation>Distance of the pole in pixels, %1 to %2.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>Höhe des Zentralpunkts über der Mitte in Pixeln, %1 (tiefer) bis %2 (höher).</source>
        <translation>Height of the pole above the middle in pixels, %1 (lower) to %2 (higher).</translation>
    </message>
    <message>
        <source>Geschwindigkeit der Bewegungen: slow, medium oder fast.</source>
        <translation>Speed of the moves: slow, medium or fast.</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>Das Fenster für diesen Lauf auf %1 Prozent vergrößern.</source>
        <translation>Magnify the window to %1 percent for this run.</translation>
    </message>
    <message>
        <source>Prozent</source>
        <translation>percent</translation>
    </message>
    <message>
        <source>Im Vollbild starten.</source>
        <translation>Start in full screen.</translation>
    </message>
    <message>
        <source>Das Bild eines Konstruktionsschritts ohne Fenster in DATEI schreiben (.png in der Größe von --zoom oder .pdf: eine A4-Seite quer) und beenden.</source>
        <translation>Write the picture of a construction step to FILE (.png at the --zoom size, or .pdf: one A4 landscape page) without showing a window, and exit.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>step</translation>
    </message>
    <message>
        <source>Unbekannte Option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unerwartetes Argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--lang muss de oder en sein, nicht &apos;%1&apos;.</source>
        <translation>--lang must be de or en, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--weights hat %1 Werte, aber es gibt %2 Lasten.</source>
        <translation>--weights has %1 values, but there are %2 loads.</translation>
    </message>
    <message>
        <source>slow, medium oder fast</source>
        <translation>slow, medium or fast</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname &apos;%1&apos; für --export: er muss auf .png oder .pdf enden.</source>
        <translation>Bad file name &apos;%1&apos; for --export: it must end in .png or .pdf.</translation>
    </message>
    <message>
        <source>Die Kräfte und Maße eines Konstruktionsschritts ohne Fenster als CSV in DATEI schreiben (UTF-8, name,value,unit; ein Wert, den der Schritt noch nicht bestimmt, bleibt leer) und beenden.</source>
        <translation>Write the forces and dimensions of a construction step to FILE as CSV (UTF-8, name,value,unit; a value the step does not determine yet is left empty) without showing a window, and exit.</translation>
    </message>
    <message>
        <source>Kräfte und Maße für diesen Lauf zeigen.</source>
        <translation>Show forces and dimensions for this run.</translation>
    </message>
    <message>
        <source>Kraft einer Last des Gewichts 1,0 in kN, %1 bis %2.</source>
        <translation>Force of a load of weight 1.0 in kN, %1 to %2.</translation>
    </message>
    <message>
        <source>Spannweite von der ersten bis zur letzten Wirkungslinie in m, %1 bis %2.</source>
        <translation>Span from the first to the last line of action in m, %1 to %2.</translation>
    </message>
    <message>
        <source>--values braucht einen Dateinamen.</source>
        <translation>--values needs a file name.</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt (die Aufgabe) ohne Fenster als PDF in DATEI schreiben (A4, Einstellungen und Maßstäbe dieses Laufs) und beenden.</source>
        <translation>Write the worksheet (the task) as PDF to FILE without a window (A4, the settings and scales of this run) and exit.</translation>
    </message>
    <message>
        <source>Das Lösungsblatt ohne Fenster als PDF in DATEI schreiben und beenden.</source>
        <translation>Write the solution sheet as PDF to FILE without a window and exit.</translation>
    </message>
    <message>
        <source>Die Seite von --worksheet und --solution: portrait (A4 hoch, Vorgabe) oder landscape (A4 quer).</source>
        <translation>The page of --worksheet and --solution: portrait (A4 upright, the default) or landscape (A4 sideways).</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>page</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname &apos;%1&apos; für --%2: er muss auf .pdf enden.</source>
        <translation>Bad file name &apos;%1&apos; for --%2: it must end in .pdf.</translation>
    </message>
    <message>
        <source>--page braucht --worksheet oder --solution.</source>
        <translation>--page needs --worksheet or --solution.</translation>
    </message>
    <message>
        <source>portrait oder landscape</source>
        <translation>portrait or landscape</translation>
    </message>
    <message>
        <source>Den fertigen Bogen für diesen Lauf zeigen.</source>
        <translation>Show the finished arch for this run.</translation>
    </message>
    <message>
        <source>eine Zahl von %1 bis %2</source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>Horizontalschub H in kN (z. B. 146.5): er legt den Abstand des Zentralpunkts (Pol) fest, bei den Lasten und dem Maßstab dieses Laufs. Nicht mit --pole-distance.</source>
        <translation>Horizontal thrust H in kN (e.g. 146.5): it sets the distance of the pole, at the loads and the scale of this run. Not with --pole-distance.</translation>
    </message>
    <message>
        <source>Den Zentralpunkt (Pol) so hoch legen, dass beide Auflager des Bogens auf gleicher Höhe liegen. Nicht mit --pole-height.</source>
        <translation>Place the pole at the height that puts both supports of the arch at the same height. Not with --pole-height.</translation>
    </message>
    <message>
        <source>--%1 und --%2 schließen einander aus: bitte nur eine der beiden.</source>
        <translation>--%1 and --%2 exclude each other: please give only one of them.</translation>
    </message>
    <message>
        <source>--level-supports: bei diesen Lasten läge der Zentralpunkt (Pol) zu weit von der Mitte; bitte gleichmäßigere Lasten.</source>
        <translation>--level-supports: with these loads the pole would lie too far from the middle; please use more even loads.</translation>
    </message>
    <message>
        <source>Für diesen Lauf mit Finger oder Stift an der Tafel arbeiten (Extras ▸ Tafel).</source>
        <translation>Work by finger or pen on an interactive board for this run (Extras ▸ Board).</translation>
    </message>
    <message>
        <source>Aufruf: %1 [Optionen] [STUNDE.woelbkraft]</source>
        <translation>Usage: %1 [options] [LESSON.woelbkraft]</translation>
    </message>
    <message>
        <source>Die Stunde ohne Fenster in DATEI schreiben: die Einstellungen dieses Laufs und die Konstruktion bis zu --step; dann beenden.</source>
        <translation>Write the lesson to FILE without a window: the settings of this run and the construction up to --step; then quit.</translation>
    </message>
    <message>
        <source>%1: die grafische Konstruktion eines schubfreien Bogens.
STUNDE.woelbkraft: eine gespeicherte Stunde, die das Programm öffnet;
--export, --values, --worksheet und --solution zeigen dann ihren Stand.</source>
        <translation>%1: the graphical construction of a shear-free arch.
LESSON.woelbkraft: a saved lesson, which the program opens;
--export, --values, --worksheet and --solution then show its state.</translation>
    </message>
    <message>
        <source>%1 geht nicht zusammen mit der Stunde &apos;%2&apos;: die Stunde legt Lasten, Pol und Schritt fest.</source>
        <translation>%1 cannot go with the lesson &apos;%2&apos;: the lesson sets the loads, the pole and the step.</translation>
    </message>
    <message>
        <source>--save-lesson braucht einen Dateinamen.</source>
        <translation>--save-lesson needs a file name.</translation>
    </message>
    <message>
        <source>--step braucht --export, --values oder --save-lesson.</source>
        <translation>--step needs --export, --values or --save-lesson.</translation>
    </message>
    <message>
        <source>Die Übung zu CODE (1 bis 12 Buchstaben und Ziffern): sie legt Lasten, Pol, Maßstäbe und Fragen fest, auf jedem Rechner dieselben.</source>
        <translation>The exercise of CODE (1 to 12 letters and digits): it sets the loads, the pole, the scales and the questions, the same on every computer.</translation>
    </message>
    <message>
        <source>Jede DATEI danach ist eine Abgabe: ihre Ergebnisse neu prüfen und als CSV ausgeben (file,code,construction,H,f,S,h,score), ohne Fenster; Status 1, wenn eine fehlt, beschädigt oder verändert ist.</source>
        <translation>Every FILE after it is a handed-in result: check it again and print the results as CSV (file,code,construction,H,f,S,h,score), without a window; status 1 if one is missing, damaged or changed.</translation>
    </message>
    <message>
        <source>DATEI …</source>
        <translation>FILE …</translation>
    </message>
    <message>
        <source>--%1 geht nicht zusammen mit --check: jeder Name nach --check ist eine Abgabe.</source>
        <translation>--%1 cannot go with --check: every name after --check is a handed-in result.</translation>
    </message>
    <message>
        <source>--check braucht eine oder mehrere Abgaben.</source>
        <translation>--check needs one or more handed-in results.</translation>
    </message>
    <message>
        <source>%1 geht nicht zusammen mit --task: die Übung legt Lasten, Pol und Maßstäbe fest.</source>
        <translation>%1 cannot go with --task: the exercise sets the loads, the pole and the scales.</translation>
    </message>
    <message>
        <source>--task geht nicht zusammen mit der Stunde &apos;%1&apos;: die Übung legt Lasten, Pol und Maßstäbe fest.</source>
        <translation>--task cannot go with the lesson &apos;%1&apos;: the exercise sets the loads, the pole and the scales.</translation>
    </message>
    <message>
        <source>Statt des Bogens das Seil einer Hängebrücke bauen: der Zentralpunkt (Pol) liegt links der Lastlinie, das Seil hängt unter seiner Schlusslinie.</source>
        <translation>Build the cable of a suspension bridge instead of the arch: the pole lies left of the load line, and the cable hangs below its closing line.</translation>
    </message>
    <message>
        <source>Der Schritt, den --export zeigt und --values schreibt: initial (Vorgabe), total, components, parallelograms, moved (der fertige Bogen) oder case (der Lastfall von --case-weights darauf); auch der, den --save-lesson speichert.</source>
        <translation>The step that --export shows and --values writes: initial (default), total, components, parallelograms, moved (the finished arch) or case (the load case of --case-weights on it); also the one that --save-lesson saves.</translation>
    </message>
    <message>
        <source>Lastfall: die Gewichte neuer Lasten auf dem Bogen, der für --weights gebaut ist, F1 zuerst, durch Kommas getrennt, jedes %1; gezeigt von --step case.</source>
        <translation>Load case: the weights of new loads on the arch built for --weights, F1 first, separated by commas, each %1; shown by --step case.</translation>
    </message>
    <message>
        <source>--case-weights hat %1 Werte, aber es gibt %2 Lasten.</source>
        <translation>--case-weights has %1 values, but there are %2 loads.</translation>
    </message>
    <message>
        <source>initial, total, components, parallelograms, moved oder case</source>
        <translation>initial, total, components, parallelograms, moved or case</translation>
    </message>
    <message>
        <source>--step case braucht --case-weights.</source>
        <translation>--step case needs --case-weights.</translation>
    </message>
    <message>
        <source>--case-weights braucht --step case.</source>
        <translation>--case-weights needs --step case.</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>zurück</source>
        <translation>back</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Informationen - Brückenbeispiele</source>
        <translation>Information - Bridge examples</translation>
    </message>
    <message>
        <source>Informationen zum Programm</source>
        <translation>Information about the program</translation>
    </message>
</context>
<context>
    <name>LoadsDialog</name>
    <message>
        <source>Lasten und Pol</source>
        <translation>Loads and pole</translation>
    </message>
    <message>
        <source>gleich</source>
        <translation>equal</translation>
    </message>
    <message>
        <source>Lokomotive schwer</source>
        <translation>heavy locomotive</translation>
    </message>
    <message>
        <source>eigene</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>Lasten:</source>
        <translation>Loads:</translation>
    </message>
    <message>
        <source>Gewicht der Lasten</source>
        <translation>Weights of the loads</translation>
    </message>
    <message>
        <source>Maßstäbe</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Last 1,0 ≙</source>
        <translation>Load 1.0 ≙</translation>
    </message>
    <message>
        <source>Spannweite</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>Zentralpunkt (Pol)</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Der Abstand des Zentralpunkts von der Lastlinie als Kraft: der Horizontalschub H, den jedes Bogenstück überträgt. Größer gibt einen flacheren Bogen.</source>
        <translation>The pole&apos;s distance from the load line as a force: the horizontal thrust H that every piece of the arch carries. Larger gives a flatter arch.</translation>
    </message>
    <message>
        <source>Horizontalschub H:</source>
        <translation>Horizontal thrust H:</translation>
    </message>
    <message>
        <source>Die Höhe des Zentralpunkts teilt die Lastlinie in die Auflagerkräfte: A_v trägt das linke Auflager, B_v das rechte. Ein höherer Zentralpunkt gibt mehr A_v.</source>
        <translation>The pole&apos;s height splits the load line into the support forces: A_v is carried by the left support, B_v by the right one. A higher pole gives more A_v.</translation>
    </message>
    <message>
        <source>Auflagerkraft links A_v:</source>
        <translation>Left support force A_v:</translation>
    </message>
    <message>
        <source>Was A_v von den Lasten übrig lässt: B_v = ΣF − A_v.</source>
        <translation>What A_v leaves of the loads: B_v = ΣF − A_v.</translation>
    </message>
    <message>
        <source>Auflagerkraft rechts B_v:</source>
        <translation>Right support force B_v:</translation>
    </message>
    <message>
        <source>Auflager auf gleicher Höhe</source>
        <translation>Supports at the same height</translation>
    </message>
    <message>
        <source>Legt den Zentralpunkt so hoch, dass die beiden Enden des Bogens gleich hoch liegen: die Schlusslinie ist waagrecht.</source>
        <translation>Places the pole at the height that puts both ends of the arch at the same height: the closing line is horizontal.</translation>
    </message>
    <message>
        <source>Zuletzt verwendet</source>
        <translation>Last used</translation>
    </message>
    <message>
        <source>Die Lasten und den Zentralpunkt (Pol) eintragen, die zuletzt mit OK übernommen wurden.</source>
        <translation>Fill in the loads and the pole last accepted with OK.</translation>
    </message>
    <message>
        <source>Seil (Hängebrücke)</source>
        <translation>Cable (suspension bridge)</translation>
    </message>
    <message>
        <source>Legt den Zentralpunkt auf die andere Seite der Lastlinie: dieselben Schritte bauen dann statt des Bogens das hängende Seil einer Hängebrücke, in dem jedes Stück auf Zug beansprucht ist.</source>
        <translation>Puts the pole on the other side of the load line: the same steps then build the hanging cable of a suspension bridge instead of the arch, every piece of it in tension.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Abstand:</source>
        <translation>Spacing:</translation>
    </message>
    <message>
        <source>neu zeichnen</source>
        <translation>redraw</translation>
    </message>
    <message>
        <source>&amp;Informationen</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Brückenbeispiele</source>
        <translation>&amp;Bridge examples</translation>
    </message>
    <message>
        <source>&amp;zum Programm</source>
        <translation>&amp;How the program works</translation>
    </message>
    <message>
        <source>&amp;Info ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>Ein&amp;stellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;7 Kräfte</source>
        <translation>&amp;7 forces</translation>
    </message>
    <message>
        <source>&amp;9 Kräfte</source>
        <translation>&amp;9 forces</translation>
    </message>
    <message>
        <source>1&amp;1 Kräfte</source>
        <translation>1&amp;1 forces</translation>
    </message>
    <message>
        <source>&quot;Zentralpunktabstand&quot;  &amp;60 Pixel</source>
        <translation>&quot;Pole distance&quot;  &amp;60 pixels</translation>
    </message>
    <message>
        <source>&quot;Zentralpunktabstand&quot;  &amp;80 Pixel</source>
        <translation>&quot;Pole distance&quot;  &amp;80 pixels</translation>
    </message>
    <message>
        <source>&quot;Zentralpunktabstand&quot;  1&amp;00 Pixel</source>
        <translation>&quot;Pole distance&quot;  1&amp;00 pixels</translation>
    </message>
    <message>
        <source>Verschiebe-Geschwindigkeit  -  &amp;langsam</source>
        <translation>Moving speed  -  &amp;slow</translation>
    </message>
    <message>
        <source>Verschiebe-Geschwindigkeit  -  &amp;mittel</source>
        <translation>Moving speed  -  &amp;medium</translation>
    </message>
    <message>
        <source>Verschiebe-Geschwindigkeit  -  &amp;schnell</source>
        <translation>Moving speed  -  &amp;fast</translation>
    </message>
    <message>
        <source>&amp;Ausgangszustand</source>
        <translation>I&amp;nitial state</translation>
    </message>
    <message>
        <source>&amp;Gesamtkraft</source>
        <translation>T&amp;otal force</translation>
    </message>
    <message>
        <source>&amp;Teilkräfte</source>
        <translation>&amp;Components</translation>
    </message>
    <message>
        <source>Kräfte&amp;parallelogramme</source>
        <translation>Force &amp;parallelograms</translation>
    </message>
    <message>
        <source>Kräfte &amp;verschieben</source>
        <translation>&amp;Move forces</translation>
    </message>
    <message>
        <source>&amp;Messlinien</source>
        <translation>Measuring &amp;lines</translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Bogen vorführen</source>
        <translation>&amp;Demonstrate the arch</translation>
    </message>
    <message>
        <source>&amp;Rückmeldung beim Verschieben</source>
        <translation>&amp;Feedback while moving</translation>
    </message>
    <message>
        <source>&amp;Lasten und Pol …</source>
        <translation>Loads a&amp;nd pole …</translation>
    </message>
    <message>
        <source>&amp;Vergrößerung</source>
        <translation>&amp;Magnification</translation>
    </message>
    <message>
        <source>Bild &amp;speichern …</source>
        <translation>&amp;Save picture …</translation>
    </message>
    <message>
        <source>&amp;Drucken …</source>
        <translation>&amp;Print …</translation>
    </message>
    <message>
        <source>S&amp;prache</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>&amp;Ende</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;Vollbild</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>Zu groß für diesen Bildschirm: das Fenster braucht bei %1 % mehr als die freien %2 × %3 Pixel.</source>
        <translation>Too large for this screen: at %1 % the window needs more than the free %2 × %3 pixels.</translation>
    </message>
    <message>
        <source>&amp;Kräfte und Maße</source>
        <translation>For&amp;ces and dimensions</translation>
    </message>
    <message>
        <source>Rück&amp;gängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Neu beginnen</source>
        <translation>Start &amp;over</translation>
    </message>
    <message>
        <source>&amp;Arbeitsblatt …</source>
        <translation>&amp;Worksheet …</translation>
    </message>
    <message>
        <source>Wölbkraft wurde beendet.</source>
        <translation>Wölbkraft has ended.</translation>
    </message>
    <message>
        <source>Bogen &amp;zeigen</source>
        <translation>Show the &amp;arch</translation>
    </message>
    <message>
        <source>Stunde ö&amp;ffnen …</source>
        <translation>Op&amp;en lesson …</translation>
    </message>
    <message>
        <source>Stunde speic&amp;hern …</source>
        <translation>Sa&amp;ve lesson …</translation>
    </message>
    <message>
        <source>L&amp;ink kopieren</source>
        <translation>Copy l&amp;ink</translation>
    </message>
    <message>
        <source>Diese Stunde ist zu groß für einen Link; „Stunde speichern …“ gibt sie als Datei weiter.</source>
        <translation>This lesson is too large for a link; &quot;Save lesson …&quot; passes it on as a file.</translation>
    </message>
    <message>
        <source>Üb&amp;ung …</source>
        <translation>Tas&amp;k …</translation>
    </message>
    <message>
        <source>„%1“ ist gesperrt, bis die Übung abgegeben ist.</source>
        <translation>“%1” is locked until the task is handed in.</translation>
    </message>
    <message>
        <source>Vor den Beginn der Übung geht Rückgängig nicht zurück.</source>
        <translation>Undo does not go back before the start of the task.</translation>
    </message>
    <message>
        <source>Las&amp;tfall …</source>
        <translation>&amp;Load case …</translation>
    </message>
    <message>
        <source>Taf&amp;el</source>
        <translation>&amp;Board</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Das Bild konnte nicht gespeichert werden: %1</source>
        <translation>The picture could not be saved: %1</translation>
    </message>
    <message>
        <source>Der Dateiname muss auf .png oder .pdf enden.</source>
        <translation>The file name must end in .png or .pdf.</translation>
    </message>
    <message>
        <source>PDF-Ausgabe nicht möglich.</source>
        <translation>PDF output is not possible.</translation>
    </message>
    <message>
        <source>zu wenig Speicher für das Bild.</source>
        <translation>not enough memory for the picture.</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png);;PDF-Dokument (*.pdf)</source>
        <translation>PNG picture (*.png);;PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gedruckt werden.</source>
        <translation>The picture could not be printed.</translation>
    </message>
    <message>
        <source>Den Ordner „%1“ gibt es nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Keine Berechtigung, in den Ordner „%1“ zu schreiben.</source>
        <translation>No permission to write into the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>„%1“ ist ein Ordner.</source>
        <translation>&quot;%1&quot; is a folder.</translation>
    </message>
    <message>
        <source>Schreibfehler (%1).</source>
        <translation>Write error (%1).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; konnte nicht geschrieben werden: %2</source>
        <translation>Cannot write &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>weißer Hintergrund</source>
        <translation>white background</translation>
    </message>
    <message>
        <source>Der Lastfall braucht den fertigen Bogen.</source>
        <translation>The load case needs the finished arch.</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Last</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Bogenstück</source>
        <translation>Arch piece</translation>
    </message>
    <message>
        <source>Bogenbrücke: die Stützlinie zeichnen</source>
        <translation>Arch bridge: drawing the line of thrust</translation>
    </message>
    <message>
        <source>Lösung</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Aufgabe</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Gegeben: %1 Lasten, von links %2. Spannweite %3 (von der ersten bis zur letzten Wirkungslinie, Lastabstand %4).</source>
        <translation>Given: %1 loads, from the left %2. Span %3 (from the first to the last line of action, loads %4 apart).</translation>
    </message>
    <message>
        <source>auf der Höhe ihrer Mitte</source>
        <translation>level with its middle</translation>
    </message>
    <message>
        <source>%1 über ihrer Mitte</source>
        <translation>%1 above its middle</translation>
    </message>
    <message>
        <source>%1 unter ihrer Mitte</source>
        <translation>%1 below its middle</translation>
    </message>
    <message>
        <source>Der Dateiname muss auf .pdf enden.</source>
        <translation>The file name must end in .pdf.</translation>
    </message>
    <message>
        <source>PDF-Ausgabe nicht möglich.</source>
        <translation>PDF output is not possible.</translation>
    </message>
    <message>
        <source>Seilstück</source>
        <translation>Cable piece</translation>
    </message>
    <message>
        <source>Hängebrücke: die Seillinie zeichnen</source>
        <translation>Suspension bridge: drawing the cable&apos;s line</translation>
    </message>
    <message>
        <source>Last F in kN</source>
        <translation>Load F in kN</translation>
    </message>
    <message>
        <source>Höhe h in m</source>
        <translation>Height h in m</translation>
    </message>
    <message>
        <source>Seilstück S in kN</source>
        <translation>Cable piece S in kN</translation>
    </message>
    <message>
        <source>Bogenstück S in kN</source>
        <translation>Arch piece S in kN</translation>
    </message>
    <message>
        <source>Neigung α in °</source>
        <translation>Slope α in °</translation>
    </message>
    <message>
        <source>Höhe h (m)</source>
        <translation>Height h (m)</translation>
    </message>
    <message>
        <source>Antworten</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>S%1: Kraft im Seilstück von F%1 bis F%2; h%3: Höhe des Seils an F%3 über der Fahrbahn; M₀: größtes Moment des einfachen Balkens.</source>
        <translation>S%1: force in the cable piece from F%1 to F%2; h%3: height of the cable at F%3 above the deck; M₀: largest moment of the simply supported beam.</translation>
    </message>
    <message>
        <source>S%1: Kraft im Bogenstück von F%1 bis F%2; h%3: Höhe des Bogens an F%3 über der Fahrbahn; M₀: größtes Moment des einfachen Balkens.</source>
        <translation>S%1: force in the arch piece from F%1 to F%2; h%3: height of the arch at F%3 above the deck; M₀: largest moment of the simply supported beam.</translation>
    </message>
    <message>
        <source>Pol P: %1 links der Lastlinie, %2. Der Polabstand ist H im Kräftemaßstab.</source>
        <translation>Pole P: %1 left of the load line, %2. The pole distance is H at the force scale.</translation>
    </message>
    <message>
        <source>Pol P: %1 rechts der Lastlinie, %2. Der Polabstand ist H im Kräftemaßstab.</source>
        <translation>Pole P: %1 right of the load line, %2. The pole distance is H at the force scale.</translation>
    </message>
    <message>
        <source>Kräftemaßstab: 100 kN ≙ %1 mm</source>
        <translation>Force scale: 100 kN ≙ %1 mm</translation>
    </message>
    <message>
        <source>%1 · Übung %2</source>
        <translation>%1 · exercise %2</translation>
    </message>
    <message>
        <source>Aufgabe: Zeichne im Kräfteplan die Polstrahlen vom Pol P zu den Teilpunkten der Lastlinie. Übertrage sie parallel in den Lageplan: Beginne im Punkt A auf der Wirkungslinie von F1 und ziehe jedes Seilstück parallel zu seinem Polstrahl bis zur nächsten Wirkungslinie; so entsteht die Seillinie, die unter ihrer Schlusslinie hängt. Miss mit den Maßstäben H (den Polabstand), den Durchhang f und die Werte unten, und prüfe H · f = M₀.</source>
        <translation>Task: In the force diagram, draw the rays from the pole P to the points that divide the load line. Carry them over in parallel into the drawing of the bridge: begin at the point A on the line of action of F1 and draw each piece of the cable parallel to its ray as far as the next line of action; this gives the cable&apos;s line, hanging below its closing line. Measure H (the pole distance), the sag f and the values below with the scales, and check H · f = M₀.</translation>
    </message>
    <message>
        <source>Aufgabe: Zeichne im Kräfteplan die Polstrahlen vom Pol P zu den Teilpunkten der Lastlinie. Übertrage sie parallel in den Lageplan: Beginne im Punkt A auf der Wirkungslinie von F1 und ziehe jedes Bogenstück parallel zu seinem Polstrahl bis zur nächsten Wirkungslinie; so entsteht die Stützlinie des Bogens. Miss mit den Maßstäben H (den Polabstand), die Stichhöhe f und die Werte unten, und prüfe H · f = M₀.</source>
        <translation>Task: In the force diagram, draw the rays from the pole P to the points that divide the load line. Carry them over in parallel into the drawing of the bridge: begin at the point A on the line of action of F1 and draw each piece of the arch parallel to its ray as far as the next line of action; this gives the arch&apos;s line of thrust. Measure H (the pole distance), the rise f and the values below with the scales, and check H · f = M₀.</translation>
    </message>
    <message>
        <source>Längenmaßstab: 1 m ≙ %1 mm</source>
        <translation>Length scale: 1 m ≙ %1 mm</translation>
    </message>
    <message>
        <source>Platz für Nebenrechnungen</source>
        <translation>Room for working</translation>
    </message>
</context>
<context>
    <name>output::LessonFile</name>
    <message>
        <source>Die Stunde enthält den unbekannten Eintrag „%1“.</source>
        <translation>The lesson holds the unknown entry &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>In der Stunde fehlt „%1“.</source>
        <translation>The lesson lacks &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>„%1“ muss ein Objekt sein.</source>
        <translation>&quot;%1&quot; must be an object.</translation>
    </message>
    <message>
        <source>„%1“ muss eine Liste sein.</source>
        <translation>&quot;%1&quot; must be a list.</translation>
    </message>
    <message>
        <source>„%1“ muss eine Zahl sein.</source>
        <translation>&quot;%1&quot; must be a number.</translation>
    </message>
    <message>
        <source>„%1“ muss eine ganze Zahl sein.</source>
        <translation>&quot;%1&quot; must be a whole number.</translation>
    </message>
    <message>
        <source>„%1“ muss ein Text sein.</source>
        <translation>&quot;%1&quot; must be a text.</translation>
    </message>
    <message>
        <source>„%1“ muss true oder false sein.</source>
        <translation>&quot;%1&quot; must be true or false.</translation>
    </message>
    <message>
        <source>„%1“ muss einer dieser Texte sein: %2.</source>
        <translation>&quot;%1&quot; must be one of these texts: %2.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Die Datei bricht mitten in der Stunde ab: sie ist unvollständig.</source>
        <translation>The file breaks off in the middle of the lesson: it is incomplete.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt: in Zeile %1 steht kein gültiges JSON.</source>
        <translation>The file is damaged: line %1 holds no valid JSON.</translation>
    </message>
    <message>
        <source>„%1“ muss %2 Gewichte enthalten, eines je Last.</source>
        <translation>&quot;%1&quot; must hold %2 weights, one for each load.</translation>
    </message>
    <message>
        <source>Das Gewicht „%1“ ist nicht in Zehnteln angegeben (etwa 1.2).</source>
        <translation>The weight &quot;%1&quot; is not given in tenths (such as 1.2).</translation>
    </message>
    <message>
        <source>„%1“ muss %2 Plätze enthalten, einen je Last.</source>
        <translation>&quot;%1&quot; must hold %2 places, one for each load.</translation>
    </message>
    <message>
        <source>Diese Stunde verwendet „%1“, das erst eine neuere Version von Wölbkraft kennt.</source>
        <translation>This lesson uses &quot;%1&quot;, which only a newer version of Wölbkraft knows.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Wölbkraft-Stunde.</source>
        <translation>The file is not a Wölbkraft lesson.</translation>
    </message>
    <message>
        <source>„%1“ muss eine ganze Zahl ab 1 sein.</source>
        <translation>&quot;%1&quot; must be a whole number from 1.</translation>
    </message>
    <message>
        <source>Diese Stunde ist im Format %1 gespeichert, das erst eine neuere Version von Wölbkraft lesen kann.</source>
        <translation>This lesson is saved in format %1, which only a newer version of Wölbkraft can read.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ gibt es nicht.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ lässt sich nicht lesen.</source>
        <translation>The file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist zu groß für eine Wölbkraft-Stunde.</source>
        <translation>The file &quot;%1&quot; is too large for a Wölbkraft lesson.</translation>
    </message>
    <message>
        <source>„%1“ steht nur neben einer 0 in „%2“.</source>
        <translation>&quot;%1&quot; belongs only beside a 0 in &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>output::LessonLink</name>
    <message>
        <source>Der Link ist unvollständig oder beschädigt: er enthält keine ganze Wölbkraft-Stunde.</source>
        <translation>The link is incomplete or damaged: it holds no whole Wölbkraft lesson.</translation>
    </message>
    <message>
        <source>Der Link enthält keine Wölbkraft-Stunde.</source>
        <translation>The link holds no Wölbkraft lesson.</translation>
    </message>
</context>
<context>
    <name>output::ResultFile</name>
    <message>
        <source>Die Abgabe ist beschädigt: „additions.task.%1“ fehlt oder ist ungültig.</source>
        <translation>The handed-in result is damaged: &quot;additions.task.%1&quot; is missing or not valid.</translation>
    </message>
    <message>
        <source>Die Datei ist eine Stunde, aber keine Abgabe: ihr fehlt die Übung.</source>
        <translation>The file is a lesson, but no handed-in result: it holds no exercise.</translation>
    </message>
    <message>
        <source>Die Abgabe enthält den unbekannten Eintrag „%1“.</source>
        <translation>The handed-in result holds the unknown entry &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Abgabe wurde nach dem Abgeben verändert: ihre Prüfsumme stimmt nicht.</source>
        <translation>The result was changed after it was handed in: its checksum does not match.</translation>
    </message>
    <message>
        <source>Die Abgabe wurde verändert: ihre Lasten, ihr Pol oder ihre Maßstäbe sind nicht die der Übung %1.</source>
        <translation>The result was changed: its loads, its pole or its scales are not those of exercise %1.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ gibt es nicht.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ lässt sich nicht lesen.</source>
        <translation>The file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist zu groß für eine Abgabe.</source>
        <translation>The file &quot;%1&quot; is too large for a handed-in result.</translation>
    </message>
</context>
<context>
    <name>scene::texts</name>
    <message>
        <source>nächster Schritt:  Gesamtkraft darstellen</source>
        <translation>Next step:  show the total force</translation>
    </message>
    <message>
        <source>nächster Schritt:  Teilkräfte darstellen</source>
        <translation>Next step:  show the components</translation>
    </message>
    <message>
        <source>nächster Schritt:  Kräfteparallelogramme herstellen</source>
        <translation>Next step:  draw the force parallelograms</translation>
    </message>
    <message>
        <source>nächster Schritt:  Einzelkräfte wieder an die Brücke schieben</source>
        <translation>Next step:  move the single forces back to the bridge</translation>
    </message>
    <message>
        <source>Messlinien können mit der linken Maustaste vertikal verschoben werden</source>
        <translation>The measuring lines can be moved up and down with the left mouse button</translation>
    </message>
    <message>
        <source>Der Abstand muss mindestens 1 sein.</source>
        <translation>The spacing must be at least 1.</translation>
    </message>
    <message>
        <source>Kraft F%1 kann verschoben werden</source>
        <translation>Force F%1 can be moved</translation>
    </message>
    <message>
        <source>%1 von %2 Bogenstücken passen.</source>
        <translation>%1 of %2 arch pieces fit.</translation>
    </message>
    <message>
        <source>Der Bogen ist geschlossen: alle %1 Bogenstücke passen.</source>
        <translation>The arch is closed: all %1 arch pieces fit.</translation>
    </message>
    <message>
        <source>Der Bogen passt in die Zeichenfläche.</source>
        <translation>The arch fits the drawing area.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten.</source>
        <translation>The arch does not fit the drawing area; it fits with more even loads.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN.</source>
        <translation>The arch does not fit the drawing area; it fits with A_v between %1 and %2 kN.</translation>
    </message>
    <message>
        <source>F%1 gewählt: auf ihre Wirkungslinie tippen</source>
        <translation>F%1 picked: tap its line of action</translation>
    </message>
    <message>
        <source>Messlinien gewählt: auf die neue Höhe tippen</source>
        <translation>Measuring lines picked: tap the new height</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit H zwischen %1 und %2 kN.</source>
        <translation>The arch does not fit the drawing area; it fits with H between %1 and %2 kN.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit H = %1 kN.</source>
        <translation>The arch does not fit the drawing area; it fits with H = %1 kN.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v = %1 kN.</source>
        <translation>The arch does not fit the drawing area; it fits with A_v = %1 kN.</translation>
    </message>
    <message>
        <source>%1 von %2 Seilstücken passen.</source>
        <translation>%1 of %2 cable pieces fit.</translation>
    </message>
    <message>
        <source>Das Seil ist geschlossen: alle %1 Seilstücke passen.</source>
        <translation>The cable is closed: all %1 cable pieces fit.</translation>
    </message>
    <message>
        <source>Das Seil passt in die Zeichenfläche.</source>
        <translation>The cable fits the drawing area.</translation>
    </message>
    <message>
        <source>Das Seil passt nicht in die Zeichenfläche; es passt mit H zwischen %1 und %2 kN.</source>
        <translation>The cable does not fit the drawing area; it fits with H between %1 and %2 kN.</translation>
    </message>
    <message>
        <source>Das Seil passt nicht in die Zeichenfläche; es passt mit H = %1 kN.</source>
        <translation>The cable does not fit the drawing area; it fits with H = %1 kN.</translation>
    </message>
    <message>
        <source>Das Seil passt nicht in die Zeichenfläche; es passt mit A_v zwischen %1 und %2 kN.</source>
        <translation>The cable does not fit the drawing area; it fits with A_v between %1 and %2 kN.</translation>
    </message>
    <message>
        <source>Das Seil passt nicht in die Zeichenfläche; es passt mit A_v = %1 kN.</source>
        <translation>The cable does not fit the drawing area; it fits with A_v = %1 kN.</translation>
    </message>
    <message>
        <source>Das Seil passt nicht in die Zeichenfläche; es passt mit gleichmäßigeren Lasten.</source>
        <translation>The cable does not fit the drawing area; it fits with more even loads.</translation>
    </message>
    <message>
        <source>Drei Gelenke (an beiden Auflagern und in der Mitte) machen den Bogen statisch bestimmt: dort ist e = 0, und Lasten auf den Auflagern gehen direkt in sie.</source>
        <translation>Three hinges (at both supports and in the middle) make the arch statically determinate: there e = 0, and loads on the supports go straight into them.</translation>
    </message>
</context>
<context>
    <name>statics</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert.</source>
        <translation>&apos;%1&apos; is not a valid integer.</translation>
    </message>
</context>
<context>
    <name>statics::ForceValues</name>
    <message>
        <source>Größe</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>H · f = – · – ; M₀ = %1</source>
        <translation>H · f = – · – ; M₀ = %1</translation>
    </message>
    <message>
        <source>H · f = %1 · %2 %3 %4 = M₀</source>
        <translation>H · f = %1 · %2 %3 %4 = M₀</translation>
    </message>
    <message>
        <source>H · f = %1 · %2 %3 %4 ≈ M₀ = %5</source>
        <translation>H · f = %1 · %2 %3 %4 ≈ M₀ = %5</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Zug</source>
        <translation>tension</translation>
    </message>
    <message>
        <source>Druck</source>
        <translation>compression</translation>
    </message>
</context>
<context>
    <name>statics::Lesson</name>
    <message>
        <source>Die Zahl der Lasten muss 7, 9 oder 11 sein.</source>
        <translation>The number of loads must be 7, 9 or 11.</translation>
    </message>
    <message>
        <source>Das Gewicht der Last F%1 muss zwischen %2 und %3 liegen.</source>
        <translation>The weight of load F%1 must lie between %2 and %3.</translation>
    </message>
    <message>
        <source>Der Abstand des Zentralpunkts muss zwischen %1 und %2 Pixel liegen.</source>
        <translation>The distance of the pole must lie between %1 and %2 pixels.</translation>
    </message>
    <message>
        <source>Der Zentralpunkt muss höchstens %1 Pixel über oder unter der Mitte liegen.</source>
        <translation>The pole must lie at most %1 pixels above or below the middle.</translation>
    </message>
    <message>
        <source>Die Kraft einer Last muss zwischen %1 und %2 kN liegen.</source>
        <translation>The force of a load must lie between %1 and %2 kN.</translation>
    </message>
    <message>
        <source>Die Spannweite muss zwischen %1 und %2 m liegen.</source>
        <translation>The span must lie between %1 and %2 m.</translation>
    </message>
    <message>
        <source>Plätze der Figuren gibt es nur bei „Kräfte verschieben“ und „Messlinien“.</source>
        <translation>Places of the figures belong only to &quot;Move forces&quot; and &quot;Measuring lines&quot;.</translation>
    </message>
    <message>
        <source>Bei diesem Schritt fehlen die Plätze der Figuren.</source>
        <translation>At this step the places of the figures are missing.</translation>
    </message>
    <message>
        <source>Die Figur der Last F%1 liegt weit außerhalb der Zeichenfläche.</source>
        <translation>The figure of load F%1 lies far outside the drawing area.</translation>
    </message>
    <message>
        <source>Die Messlinien liegen außerhalb der Zeichenfläche.</source>
        <translation>The measuring lines lie outside the drawing area.</translation>
    </message>
    <message>
        <source>Der Text im Feld „Abstand“ ist länger als %1 Zeichen.</source>
        <translation>The text in the field &quot;Spacing&quot; is longer than %1 characters.</translation>
    </message>
    <message>
        <source>Bei „Messlinien“ muss im Feld „Abstand“ eine ganze Zahl ab 1 stehen.</source>
        <translation>At &quot;Measuring lines&quot; the field &quot;Spacing&quot; must hold a whole number from 1.</translation>
    </message>
    <message>
        <source>Vorn liegen nur verschobene Figuren, jede höchstens einmal, und die Haken höchstens einmal.</source>
        <translation>Only moved figures lie in front, each at most once, and the ticks at most once.</translation>
    </message>
    <message>
        <source>Die Knöpfe der Kräfte stehen nur bei „Kräfte verschieben“, einer je Last.</source>
        <translation>The force buttons stand only at &quot;Move forces&quot;, one for each load.</translation>
    </message>
    <message>
        <source>Ein Knopf der Kräfte liegt weit außerhalb der Zeichenfläche.</source>
        <translation>A force button lies far outside the drawing area.</translation>
    </message>
    <message>
        <source>Der Lastfall hat nicht eine Last je Hänger.</source>
        <translation>The load case does not have one load per hanger.</translation>
    </message>
    <message>
        <source>Die Lasten des Lastfalls müssen zwischen %1 und %2 liegen.</source>
        <translation>The load case&apos;s loads must lie between %1 and %2.</translation>
    </message>
    <message>
        <source>Einen Lastfall gibt es nur auf dem fertigen Bogen.</source>
        <translation>A load case exists only on the finished arch.</translation>
    </message>
</context>
<context>
    <name>statics::Task</name>
    <message>
        <source>Bitte einen Code eingeben: 1 bis %1 Buchstaben (A–Z) und Ziffern.</source>
        <translation>Please enter a code: 1 to %1 letters (A–Z) and digits.</translation>
    </message>
    <message>
        <source>Der Code „%1“ enthält „%2“: erlaubt sind nur die Buchstaben A–Z und die Ziffern 0–9.</source>
        <translation>The code &quot;%1&quot; holds &quot;%2&quot;: only the letters A–Z and the digits 0–9 are allowed.</translation>
    </message>
    <message>
        <source>Der Code „%1“ ist zu lang: er hat höchstens %2 Buchstaben und Ziffern.</source>
        <translation>The code &quot;%1&quot; is too long: it has at most %2 letters and digits.</translation>
    </message>
</context>
<context>
    <name>statics::TaskCheck</name>
    <message>
        <source>Die Kraftfiguren liegen noch nicht auf der Brücke: „Kräfte verschieben“ und jede Figur an ihrer Last auf ihre Wirkungslinie ziehen.</source>
        <translation>The force figures are not on the bridge yet: choose &quot;Move forces&quot; and drag each figure by its load onto its line of action.</translation>
    </message>
    <message>
        <source>F%1 liegt nicht auf ihrer Wirkungslinie.</source>
        <translation>F%1 does not lie on its line of action.</translation>
    </message>
    <message>
        <source>F%1 liegt zu hoch: ihre Teilkraft zu F%2 liegt nicht auf einer Linie mit der zugewandten Teilkraft von F%2.</source>
        <translation>F%1 lies too high: its component towards F%2 is not in line with the facing component of F%2.</translation>
    </message>
    <message>
        <source>F%1 liegt zu tief: ihre Teilkraft zu F%2 liegt nicht auf einer Linie mit der zugewandten Teilkraft von F%2.</source>
        <translation>F%1 lies too low: its component towards F%2 is not in line with the facing component of F%2.</translation>
    </message>
    <message>
        <source>H ist der waagrechte Abstand des Pols von der Lastlinie, mit dem Kräftemaßstab umgerechnet.</source>
        <translation>H is the horizontal distance of the pole from the load line, converted with the force scale.</translation>
    </message>
    <message>
        <source>f ist der größte senkrechte Abstand des Bogens von der Verbindungslinie seiner Auflager, mit dem Längenmaßstab umgerechnet.</source>
        <translation>f is the largest vertical distance of the arch from the line joining its supports, converted with the length scale.</translation>
    </message>
    <message>
        <source>S%1 ist der Polstrahl zwischen F%1 und F%2 im Krafteck, mit dem Kräftemaßstab umgerechnet.</source>
        <translation>S%1 is the ray from the pole between F%1 and F%2 in the force polygon, converted with the force scale.</translation>
    </message>
    <message>
        <source>h%1 ist die Höhe des Aufhängepunkts von F%1 über der Fahrbahn, mit dem Längenmaßstab umgerechnet.</source>
        <translation>h%1 is the height of the suspension point of F%1 above the deck, converted with the length scale.</translation>
    </message>
    <message>
        <source>Für %1 fehlt noch ein Wert.</source>
        <translation>%1 has no value yet.</translation>
    </message>
    <message>
        <source>%1 lässt sich erst ablesen, wenn die Kraftfiguren auf der Brücke liegen.</source>
        <translation>%1 can only be read off once the force figures lie on the bridge.</translation>
    </message>
    <message>
        <source>Der Wert für %1 ist zu groß.</source>
        <translation>The value of %1 is too large.</translation>
    </message>
    <message>
        <source>Der Wert für %1 ist zu klein.</source>
        <translation>The value of %1 is too small.</translation>
    </message>
    <message>
        <source>Toleranz: H und S ±%1, f und h ±%2</source>
        <translation>Tolerance: H and S ±%1, f and h ±%2</translation>
    </message>
    <message>
        <source>Konstruktion</source>
        <translation>Construction</translation>
    </message>
</context>
<context>
    <name>window::History</name>
    <message>
        <source>Kraft F%1 verschieben</source>
        <translation>Move force F%1</translation>
    </message>
    <message>
        <source>Messlinien verschieben</source>
        <translation>Move measuring lines</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>an undo or redo item: its caption, then the step</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>window::LessonDialog</name>
    <message>
        <source>Die Stunde konnte nicht gespeichert werden: %1</source>
        <translation>The lesson could not be saved: %1</translation>
    </message>
    <message>
        <source>Stunde speichern</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Stunde.woelbkraft</source>
        <translation>Lesson.woelbkraft</translation>
    </message>
    <message>
        <source>Wölbkraft-Stunde (*.woelbkraft)</source>
        <translation>Wölbkraft lesson (*.woelbkraft)</translation>
    </message>
    <message>
        <source>Stunde öffnen</source>
        <translation>Open lesson</translation>
    </message>
</context>
<context>
    <name>window::LoadCaseDialog</name>
    <message>
        <source>Lasten, für die der Bogen gebaut ist</source>
        <translation>The loads the arch was built for</translation>
    </message>
    <message>
        <source>um ein Feld nach rechts</source>
        <translation>one spacing to the right</translation>
    </message>
    <message>
        <source>um ein Feld nach links</source>
        <translation>one spacing to the left</translation>
    </message>
    <message>
        <source>um %1 Felder nach rechts</source>
        <translation>%1 spacings to the right</translation>
    </message>
    <message>
        <source>um %1 Felder nach links</source>
        <translation>%1 spacings to the left</translation>
    </message>
    <message>
        <source>Lastfall</source>
        <translation>Load case</translation>
    </message>
    <message>
        <source>Zug verschieben:</source>
        <translation>Move the train:</translation>
    </message>
    <message>
        <source>◀ links</source>
        <translation>◀ left</translation>
    </message>
    <message>
        <source>rechts ▶</source>
        <translation>right ▶</translation>
    </message>
    <message>
        <source>Zug fahren lassen</source>
        <translation>Roll the train</translation>
    </message>
    <message>
        <source>Einzellast:</source>
        <translation>Single load:</translation>
    </message>
    <message>
        <source>an Hänger</source>
        <translation>at hanger</translation>
    </message>
    <message>
        <source>dazu</source>
        <translation>add</translation>
    </message>
    <message>
        <source>nur linke Hälfte</source>
        <translation>left half only</translation>
    </message>
    <message>
        <source>nur rechte Hälfte</source>
        <translation>right half only</translation>
    </message>
    <message>
        <source>Lasten des Bogens</source>
        <translation>The arch&apos;s loads</translation>
    </message>
    <message>
        <source>Gewichte der Lasten (0 bis 2,0):</source>
        <translation>Weights of the loads (0 to 2.0):</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>window::TaskDialog</name>
    <message>
        <source>Übung</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Gib den Code deiner Übung ein (1 bis 12 Buchstaben und Ziffern)
oder lass mit „Neue Übung“ einen ziehen.</source>
        <translation>Enter the code of your task (1 to 12 letters and digits)
or let “New task” draw one.</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>&amp;Code:</translation>
    </message>
    <message>
        <source>&amp;Neue Übung</source>
        <translation>&amp;New task</translation>
    </message>
</context>
<context>
    <name>window::TaskPanel</name>
    <message>
        <source>Das Ergebnis konnte nicht gespeichert werden: %1</source>
        <translation>The result could not be saved: %1</translation>
    </message>
    <message>
        <source>Ergebnis speichern</source>
        <translation>Save result</translation>
    </message>
    <message>
        <source>Übung-%1.woelbkraft</source>
        <translation>Task-%1.woelbkraft</translation>
    </message>
    <message>
        <source>richtig</source>
        <translation>right</translation>
    </message>
    <message>
        <source>falsch</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>fehlt</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>Übung %1</source>
        <translation>Task %1</translation>
    </message>
    <message>
        <source>Übung</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>&amp;Lineal</source>
        <translation>&amp;Ruler</translation>
    </message>
    <message>
        <source>Lineal an: auf der Zeichnung von einem Punkt zum anderen ziehen oder zwei Punkte antippen. Es misst in Millimetern der Zeichnung; mit den Maßstäben rechnest du selbst um.</source>
        <translation>Ruler on: drag on the drawing from one point to the other, or tap two points. It measures in millimetres of the drawing; converting with the scales is up to you.</translation>
    </message>
    <message>
        <source>&amp;Prüfen</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Ergebnis &amp;speichern …</source>
        <translation>&amp;Save result …</translation>
    </message>
    <message>
        <source>&amp;Abgeben</source>
        <translation>&amp;Hand in</translation>
    </message>
    <message>
        <source>Übung %1: %2 Lasten. Konstruiere den Bogen und lies die Werte aus der Zeichnung ab.</source>
        <translation>Task %1: %2 loads. Construct the arch and read the values off the drawing.</translation>
    </message>
    <message>
        <source>%1: „%2“ ist keine Zahl.</source>
        <translation>%1: “%2” is not a number.</translation>
    </message>
    <message>
        <source>keine Zahl</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>%1 von %2 richtig.</source>
        <translation>%1 of %2 right.</translation>
    </message>
    <message>
        <source>nichts</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>Abgegeben: %1 von %2 richtig (%3), Zeit %4 min.</source>
        <translation>Handed in: %1 of %2 right (%3), time %4 min.</translation>
    </message>
</context>
<context>
    <name>window::ValuesWindow</name>
    <message>
        <source>Kräfte und Maße</source>
        <translation>Forces and dimensions</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>window::WorksheetDialog</name>
    <message>
        <source>Arbeitsblatt</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>Blätter</source>
        <translation>Sheets</translation>
    </message>
    <message>
        <source>&amp;Aufgabe</source>
        <translation>&amp;Task</translation>
    </message>
    <message>
        <source>&amp;Lösung</source>
        <translation>&amp;Solution</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>A4 &amp;hoch</source>
        <translation>A4 &amp;portrait</translation>
    </message>
    <message>
        <source>A4 &amp;quer</source>
        <translation>A4 &amp;landscape</translation>
    </message>
    <message>
        <source>Ausgabe</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>&amp;PDF-Datei</source>
        <translation>PDF &amp;file</translation>
    </message>
    <message>
        <source>&amp;Drucker</source>
        <translation>P&amp;rinter</translation>
    </message>
    <message>
        <source>Arbeitsblatt speichern</source>
        <translation>Save worksheet</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Lösung.pdf</source>
        <translation>Solution.pdf</translation>
    </message>
    <message>
        <source>Arbeitsblatt.pdf</source>
        <translation>Worksheet.pdf</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt konnte nicht gespeichert werden: %1</source>
        <translation>The worksheet could not be saved: %1</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt konnte nicht gedruckt werden.</source>
        <translation>The worksheet could not be printed.</translation>
    </message>
    <message>
        <source>Die Lösung ist gesperrt, bis die Übung abgegeben ist.</source>
        <translation>The solution is locked until the task is handed in.</translation>
    </message>
</context>
</TS>
