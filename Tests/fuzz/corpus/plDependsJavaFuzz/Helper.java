package org.example.util;

import java.util.List;
import java.util.stream.Collectors;

/** Greets the names it is given, one per line. */
public class Helper {
  private Helper() {}

  public static String greet(List<String> names) {
    return names.stream()
        .map(n -> "Hello, " + n + "!")   // "// not a comment"
        .collect(Collectors.joining("\n"));
  }

  static class Inner$Named {
    int value = 0x1F;
  }
}
