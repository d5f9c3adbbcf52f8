/** Utilities shared by the example applications. */
@Deprecated
package org.example.util;
