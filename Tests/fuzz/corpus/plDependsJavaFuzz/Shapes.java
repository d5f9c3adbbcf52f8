/*
 * Shapes of the drawing package.  A block comment with "quotes" and import words:
 * import not.a.real.Import;
 */
package org.example.draw;

import java.util.ArrayList;
import java.util.List;
import static java.lang.Math.PI;
import org.example.draw.io.*;

// A line comment: package fake; import fake.Type;
public final class Shapes implements Iterable<Shapes.Shape> {
  interface Shape { double area(); }

  record Circle(double r) implements Shape {
    public double area() { return PI * r * r; }
  }

  private final List<Shape> all = new ArrayList<>();

  public String describe() {
    String text = "import java.io.File; /* not a comment */ \"escaped\" \\";
    char quote = '\'';
    String block = """
        package in.a.text.block;
        """;
    return text + quote + block + all.size();
  }

  @Override
  public java.util.Iterator<Shape> iterator() { return all.iterator(); }
}
