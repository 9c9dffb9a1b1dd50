// Generates runtime/CharAttributeTables.cpp, the character attribute tables
// of the runtime, from the character data of the Java 17 class library.
//
//   java GenCharTables.java > runtime/CharAttributeTables.cpp
//   java GenCharTables.java --list FILE   also writes one line per unit:
//                                         "hex type lower upper digit36"
//
// An attribute packs, from the lowest bit:
//   0-4    character type, numbered as Character.getType
//   5-8    reserved, always 0
//   9-13   digit offset: (c + offset) & 31 is the digit value
//   14-15  numeric kind: 0 none, 1 decimal digit, 2 other numeric value,
//          3 letter that counts as a digit above 9 (value is the above + 10)
//   16-18  identifier class: 0 none, 1 ignorable, 2 Java part only,
//          3 Java and Unicode part, 4 Java white space, 5 Java start and
//          Unicode part, 6 Java start only, 7 Java and Unicode start
//   19     has a title-case form other than its upper-case form
//   20     has an upper-case form: c minus the case offset
//   21     has a lower-case form: c plus the case offset
//   22-31  case offset, signed
//
// The attribute of unit c is A[Y[(X[c >> 6] << 5) | ((c >> 1) & 31)] | (c & 1)]:
// A holds distinct pairs of attributes for an even and the following odd
// unit, Y holds distinct 32-entry blocks of pair indices (already doubled),
// X holds the block number for each run of 64 units.
//
// A case mapping whose offset does not fit the signed 10-bit field is left
// out, so the unit keeps itself as that form. With Java 17 these are the
// micro sign U+00B5 (upper U+039C); the Latin letters of U+023A-U+029E paired
// with U+2C62-U+2C7F and U+A77D-U+A7C6; Georgian U+10A0-U+10FF paired with
// U+1C90-U+1CBF and U+2D00-U+2D2D; Cherokee U+13A0-U+13EF paired with
// U+AB70-U+ABBF; the Cyrillic variants U+1C80-U+1C88; U+1D79, U+1D7D, U+1D8E;
// capital sharp s U+1E9E; U+1FBE; the Ohm, Kelvin and Angstrom signs
// U+2126, U+212A, U+212B; U+A7B3 and U+AB53. The output lists them exactly.

import java.io.PrintWriter;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public class GenCharTables {
    static final int MIN_OFFSET = -512, MAX_OFFSET = 511;

    // Dropped case mappings as {unit, form ('l' or 'u'), offset}.
    static final List<int[]> dropped = new ArrayList<>();

    static int identifierClass(char c) {
        if (Character.isIdentifierIgnorable(c)) return 1;
        if (Character.isJavaIdentifierStart(c)) {
            if (Character.isUnicodeIdentifierStart(c)) return 7;
            return Character.isUnicodeIdentifierPart(c) ? 5 : 6;
        }
        if (Character.isJavaIdentifierPart(c)) {
            return Character.isUnicodeIdentifierPart(c) ? 3 : 2;
        }
        return Character.isWhitespace(c) ? 4 : 0;
    }

    static boolean fits(int offset) {
        return offset >= MIN_OFFSET && offset <= MAX_OFFSET;
    }

    static int attribute(char c) {
        int type = Character.getType(c);
        int attr = type;

        int digit = Character.digit(c, 36);
        if (type == Character.DECIMAL_DIGIT_NUMBER) {
            attr |= (((digit - c) & 31) << 9) | (1 << 14);
        } else if (digit >= 10 && Character.isLetter(c)) {
            attr |= (((digit - 10 - c) & 31) << 9) | (3 << 14);
        } else if (Character.getNumericValue(c) != -1) {
            attr |= 2 << 14;
        }

        attr |= identifierClass(c) << 16;

        char upper = Character.toUpperCase(c);
        char lower = Character.toLowerCase(c);
        if (Character.isTitleCase(c) || Character.toTitleCase(c) != upper) {
            attr |= 1 << 19;
        }
        int lowerOffset = lower - c;
        int upperOffset = c - upper;
        boolean hasLower = lower != c, hasUpper = upper != c;
        if (hasLower && !fits(lowerOffset)) {
            dropped.add(new int[] {c, 'l', lowerOffset});
            hasLower = false;
        }
        if (hasUpper && !fits(upperOffset)) {
            dropped.add(new int[] {c, 'u', upperOffset});
            hasUpper = false;
        }
        if (hasLower && hasUpper && lowerOffset != upperOffset) {
            throw new IllegalStateException(String.format("U+%04X: two case offsets", (int) c));
        }
        if (hasLower) attr |= (1 << 21) | (lowerOffset << 22);
        if (hasUpper) attr |= (1 << 20) | (upperOffset << 22);
        return attr;
    }

    public static void main(String[] args) throws Exception {
        int[] attrs = new int[65536];
        for (int c = 0; c < 65536; c++) attrs[c] = attribute((char) c);

        if (args.length == 2 && args[0].equals("--list")) {
            try (PrintWriter list = new PrintWriter(args[1])) {
                for (int c = 0; c < 65536; c++) {
                    char ch = (char) c;
                    list.printf("%04x %d %04x %04x %d%n", c, Character.getType(ch),
                            (int) Character.toLowerCase(ch), (int) Character.toUpperCase(ch),
                            Character.digit(ch, 36));
                }
            }
        }

        // Pairs of attributes, deduplicated into A.
        List<Integer> a = new ArrayList<>();
        Map<Long, Integer> pairIndex = new HashMap<>();
        int[] pairOf = new int[32768];
        for (int p = 0; p < 32768; p++) {
            long key = ((long) attrs[2 * p] << 32) | (attrs[2 * p + 1] & 0xFFFFFFFFL);
            Integer index = pairIndex.get(key);
            if (index == null) {
                index = a.size();
                pairIndex.put(key, index);
                a.add(attrs[2 * p]);
                a.add(attrs[2 * p + 1]);
            }
            pairOf[p] = index;
        }

        // Blocks of 32 pair indices, deduplicated into Y.
        List<Integer> y = new ArrayList<>();
        Map<String, Integer> blockIndex = new HashMap<>();
        int[] x = new int[1024];
        for (int b = 0; b < 1024; b++) {
            StringBuilder key = new StringBuilder();
            for (int i = 0; i < 32; i++) key.append(pairOf[b * 32 + i]).append(',');
            Integer index = blockIndex.get(key.toString());
            if (index == null) {
                index = y.size() / 32;
                blockIndex.put(key.toString(), index);
                for (int i = 0; i < 32; i++) y.add(pairOf[b * 32 + i]);
            }
            x[b] = index;
        }
        if (y.size() / 32 > 256) throw new IllegalStateException("too many blocks for X");
        if (a.size() > 32768) throw new IllegalStateException("too many pairs for Y");

        PrintWriter out = new PrintWriter(System.out);
        out.println("// Character attribute tables, generated by tools/chartables/GenCharTables.java");
        out.println("// from the character data of Java " + Runtime.version().feature()
                + ". Do not edit; regenerate instead.");
        out.println("//");
        out.println("// Case mappings left out because their offset does not fit 10 bits:");
        for (String range : droppedRanges()) out.println("//   " + range);
        out.println();
        out.println("#include \"CharAttributes.h\"");
        out.println();
        out.println("namespace {");
        out.println();
        printTable(out, "const uint8_t X[1024]", toList(x));
        out.println();
        printTable(out, "const int16_t Y[" + y.size() + "]", y);
        out.println();
        printTable(out, "const int32_t A[" + a.size() + "]", a);
        out.println();
        out.println("} // namespace");
        out.println();
        out.println("int32_t jCharAttribute(char16_t c) {");
        out.println("    return A[Y[(X[c >> 6] << 5) | ((c >> 1) & 31)] | (c & 1)];");
        out.println("}");
        out.flush();
    }

    // The dropped mappings, runs of units with the same form and offset merged.
    static List<String> droppedRanges() {
        List<String> ranges = new ArrayList<>();
        for (int i = 0; i < dropped.size(); ) {
            int[] first = dropped.get(i);
            int j = i + 1;
            while (j < dropped.size() && dropped.get(j)[0] == first[0] + (j - i)
                    && dropped.get(j)[1] == first[1] && dropped.get(j)[2] == first[2]) {
                j++;
            }
            int last = dropped.get(j - 1)[0];
            String units = last == first[0] ? String.format("U+%04X", first[0])
                    : String.format("U+%04X..U+%04X", first[0], last);
            int sign = first[1] == 'l' ? 1 : -1;
            int target = first[0] + sign * first[2], lastTarget = last + sign * first[2];
            String targets = last == first[0] ? String.format("U+%04X", target)
                    : String.format("U+%04X..U+%04X", target, lastTarget);
            ranges.add(String.format("%-14s %s-case form %s", units,
                    first[1] == 'l' ? "lower" : "upper", targets));
            i = j;
        }
        return ranges;
    }

    static List<Integer> toList(int[] values) {
        List<Integer> list = new ArrayList<>();
        for (int v : values) list.add(v);
        return list;
    }

    static void printTable(PrintWriter out, String declaration, List<Integer> values) {
        out.println(declaration + " = {");
        StringBuilder line = new StringBuilder("   ");
        for (int v : values) {
            String item = " " + v + ",";
            if (line.length() + item.length() > 79) {
                out.println(line);
                line = new StringBuilder("   ");
            }
            line.append(item);
        }
        if (line.length() > 3) out.println(line);
        out.println("};");
    }
}
