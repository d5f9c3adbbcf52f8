package org.example.app;

import java.util.List;
import org.example.util.Helper;

public class Main {
  public static void main(String[] args) {
    System.out.println(Helper.greet(List.of(args)));
  }
}
