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
        <source>--loads, --weights, --pole-distance und --pole-height: %1</source>
        <translation>--loads, --weights, --pole-distance and --pole-height: %1</translation>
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
        <source> Pixel</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Polabstand:</source>
        <translation>Pole distance:</translation>
    </message>
    <message>
        <source>Polhöhe (+ tiefer, − höher):</source>
        <translation>Pole height (+ lower, − higher):</translation>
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
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Brückenbeispiele</source>
        <translation>Bridge examples</translation>
    </message>
    <message>
        <source>zum Programm</source>
        <translation>How the program works</translation>
    </message>
    <message>
        <source>Info ...</source>
        <translation>About ...</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>7 Kräfte</source>
        <translation>7 forces</translation>
    </message>
    <message>
        <source>9 Kräfte</source>
        <translation>9 forces</translation>
    </message>
    <message>
        <source>11 Kräfte</source>
        <translation>11 forces</translation>
    </message>
    <message>
        <source>&quot;Zentralpunktabstand&quot;  60 Pixel</source>
        <translation>&quot;Pole distance&quot;  60 pixels</translation>
    </message>
    <message>
        <source>&quot;Zentralpunktabstand&quot;  80 Pixel</source>
        <translation>&quot;Pole distance&quot;  80 pixels</translation>
    </message>
    <message>
        <source>&quot;Zentralpunktabstand&quot;  100 Pixel</source>
        <translation>&quot;Pole distance&quot;  100 pixels</translation>
    </message>
    <message>
        <source>Verschiebe-Geschwindigkeit  -  langsam</source>
        <translation>Moving speed  -  slow</translation>
    </message>
    <message>
        <source>Verschiebe-Geschwindigkeit  -  mittel</source>
        <translation>Moving speed  -  medium</translation>
    </message>
    <message>
        <source>Verschiebe-Geschwindigkeit  -  schnell</source>
        <translation>Moving speed  -  fast</translation>
    </message>
    <message>
        <source>Ausgangszustand</source>
        <translation>Initial state</translation>
    </message>
    <message>
        <source>Gesamtkraft</source>
        <translation>Total force</translation>
    </message>
    <message>
        <source>Teilkräfte</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>Kräfteparallelogramme</source>
        <translation>Force parallelograms</translation>
    </message>
    <message>
        <source>Kräfte verschieben</source>
        <translation>Move forces</translation>
    </message>
    <message>
        <source>Messlinien</source>
        <translation>Measuring lines</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Lasten und Pol …</source>
        <translation>Loads and pole …</translation>
    </message>
    <message>
        <source>Bogen vorführen</source>
        <translation>Demonstrate the arch</translation>
    </message>
    <message>
        <source>Rückmeldung beim Verschieben</source>
        <translation>Feedback while moving</translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation>Save picture …</translation>
    </message>
    <message>
        <source>Drucken …</source>
        <translation>Print …</translation>
    </message>
    <message>
        <source>Vergrößerung</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>Vollbild</source>
        <translation>Full screen</translation>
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
</context>
<context>
    <name>platform</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert.</source>
        <translation>&apos;%1&apos; is not a valid integer.</translation>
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
        <source>%1 Pixel über der Mitte</source>
        <translation>%1 pixels above the middle</translation>
    </message>
    <message>
        <source>%1 Pixel unter der Mitte</source>
        <translation>%1 pixels below the middle</translation>
    </message>
    <message>
        <source>in der Mitte</source>
        <translation>the middle</translation>
    </message>
    <message>
        <source>Der Bogen passt in die Zeichenfläche.</source>
        <translation>The arch fits the drawing area.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt ab einem Zentralpunktabstand von %1 Pixel.</source>
        <translation>The arch does not fit the drawing area; it fits from a pole distance of %1 pixels.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit dem Zentralpunkt zwischen %1 und %2.</source>
        <translation>The arch does not fit the drawing area; it fits with the pole between %1 and %2.</translation>
    </message>
    <message>
        <source>Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten.</source>
        <translation>The arch does not fit the drawing area; it fits with more even loads.</translation>
    </message>
</context>
</TS>
