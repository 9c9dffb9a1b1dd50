// Writes the values named on the command line with Java's DataOutputStream
// to standard output, for comparison with the system's data streams.
// Arguments: z:0|1 (boolean), b:N (byte), c:N (char), i:N (int), l:N (long),
// u:hex.hex... (a string of UTF-16 units), r:count.hex (count copies of one
// unit). A string too long to encode is replaced by the int 0x7fedcba9.
import java.io.*;

public class DataOracle {
  public static void main(String[] args) throws IOException {
    DataOutputStream out = new DataOutputStream(new BufferedOutputStream(System.out));
    for (String arg : args) {
      String v = arg.substring(2);
      switch (arg.charAt(0)) {
        case 'z': out.writeBoolean(v.equals("1")); break;
        case 'b': out.writeByte(Integer.parseInt(v)); break;
        case 'c': out.writeChar(Integer.parseInt(v)); break;
        case 'i': out.writeInt(Integer.parseInt(v)); break;
        case 'l': out.writeLong(Long.parseLong(v)); break;
        case 'u': writeString(out, units(v)); break;
        case 'r': {
          String[] p = v.split("\\.");
          StringBuilder s = new StringBuilder();
          for (int i = Integer.parseInt(p[0]); i > 0; i--) s.append((char) Integer.parseInt(p[1], 16));
          writeString(out, s.toString());
          break;
        }
        default: throw new IllegalArgumentException(arg);
      }
    }
    out.flush();
  }

  static String units(String hex) {
    StringBuilder s = new StringBuilder();
    if (!hex.isEmpty())
      for (String h : hex.split("\\.")) s.append((char) Integer.parseInt(h, 16));
    return s.toString();
  }

  static void writeString(DataOutputStream out, String s) throws IOException {
    try {
      out.writeUTF(s);
    } catch (UTFDataFormatException e) {
      out.writeInt(0x7fedcba9);
    }
  }
}
