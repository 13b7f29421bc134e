// The PlantUML worker: one long-lived JVM that renders PlantUML to SVG for the desktop shell.
//
// Frames on standard input (all integers big-endian):
//   int32 request id, int8 flags (bit 0: dark colours), int32 byte length, UTF-8 source
// Frames on standard output:
//   int32 request id, int8 status, then
//     status 0 (SVG):            int32 byte length, UTF-8 SVG
//     status 1 (diagram error):  int32 1-based line (0 when unknown), int32 byte length, UTF-8 message
//     status 2 (worker failure): int32 byte length, UTF-8 message
// Once warmed up it sends request id 0 with status 0 and the text "ready". End of input ends the worker.
package tessaline.plantuml;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.EOFException;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;

import net.sourceforge.plantuml.BlockUml;
import net.sourceforge.plantuml.ErrorUml;
import net.sourceforge.plantuml.FileFormat;
import net.sourceforge.plantuml.FileFormatOption;
import net.sourceforge.plantuml.SourceStringReader;
import net.sourceforge.plantuml.core.Diagram;
import net.sourceforge.plantuml.error.PSystemError;
import net.sourceforge.plantuml.klimt.color.ColorMapper;

public final class PlantUmlWorker {
    private static final int STATUS_SVG = 0;
    private static final int STATUS_DIAGRAM_ERROR = 1;
    private static final int STATUS_FAILURE = 2;
    private static final int MAX_SOURCE_BYTES = 16 * 1024 * 1024;

    private static final String WARM_UP = "@startuml\nA -> B : warm\nclass C\n@enduml\n";

    private PlantUmlWorker() {}

    public static void main(String[] args) throws IOException {
        // Nothing but frames may reach standard output; PlantUML's own chatter goes to standard error.
        final PrintStream frames = System.out;
        System.setOut(System.err);
        final DataInputStream in = new DataInputStream(new BufferedInputStream(System.in, 1 << 16));
        final DataOutputStream out = new DataOutputStream(new BufferedOutputStream(frames, 1 << 16));

        render(WARM_UP, false);
        writeText(out, 0, STATUS_SVG, "ready");

        while (true) {
            final int id;
            try {
                id = in.readInt();
            } catch (EOFException end) {
                return;
            }
            final boolean dark = (in.readByte() & 1) != 0;
            final int length = in.readInt();
            if (length < 0 || length > MAX_SOURCE_BYTES) {
                writeText(out, id, STATUS_FAILURE, "The PlantUML source is too large for the worker.");
                return;
            }
            final byte[] source = new byte[length];
            in.readFully(source);
            answer(out, id, new String(source, StandardCharsets.UTF_8), dark);
        }
    }

    private static void answer(DataOutputStream out, int id, String source, boolean dark) throws IOException {
        final Outcome outcome;
        try {
            outcome = render(source, dark);
        } catch (Throwable failure) {
            writeText(out, id, STATUS_FAILURE, "PlantUML failed: " + failure);
            return;
        }
        if (outcome.svg != null) {
            writeText(out, id, STATUS_SVG, outcome.svg);
            return;
        }
        out.writeInt(id);
        out.writeByte(STATUS_DIAGRAM_ERROR);
        out.writeInt(outcome.line);
        writeBytes(out, outcome.message.getBytes(StandardCharsets.UTF_8));
        out.flush();
    }

    private static final class Outcome {
        final String svg;
        final String message;
        final int line;

        Outcome(String svg, String message, int line) {
            this.svg = svg;
            this.message = message;
            this.line = line;
        }
    }

    private static final java.util.regex.Pattern START =
            java.util.regex.Pattern.compile("@start\\w+", java.util.regex.Pattern.CASE_INSENSITIVE);

    private static Outcome render(String source, boolean dark) throws IOException {
        // Text without a start directive is drawn as one diagram, the way the editor shows it.
        final boolean wrapped = !START.matcher(source).find();
        final SourceStringReader reader = new SourceStringReader(wrapped ? "@startuml\n" + source + "\n@enduml\n" : source);
        final List<BlockUml> blocks = reader.getBlocks();
        if (blocks.isEmpty()) return new Outcome(null, "No PlantUML diagram found.", 0);
        final Diagram diagram = blocks.get(0).getDiagram();
        if (diagram instanceof PSystemError) {
            final ErrorUml error = ((PSystemError) diagram).getFirstError();
            final String message = error == null ? "Syntax error." : error.getError();
            final int position = error == null || error.getLineLocation() == null ? -1 : error.getLineLocation().getPosition();
            final int line = position < 0 ? 0 : Math.max(1, position + (wrapped ? 0 : 1));
            return new Outcome(null, message, line);
        }
        FileFormatOption format = new FileFormatOption(FileFormat.SVG);
        if (dark) format = format.withColorMapper(ColorMapper.DARK_MODE);
        final ByteArrayOutputStream svg = new ByteArrayOutputStream(16 * 1024);
        diagram.exportDiagram(svg, 0, format);
        return new Outcome(svg.toString(StandardCharsets.UTF_8), null, 0);
    }

    private static void writeText(DataOutputStream out, int id, int status, String text) throws IOException {
        out.writeInt(id);
        out.writeByte(status);
        writeBytes(out, text.getBytes(StandardCharsets.UTF_8));
        out.flush();
    }

    private static void writeBytes(DataOutputStream out, byte[] bytes) throws IOException {
        out.writeInt(bytes.length);
        out.write(bytes);
    }
}
