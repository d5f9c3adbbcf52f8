#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdio.h>

/* Parses a small document and prints its root element and the text of each child. */
int main(void)
{
  static const char text[] = "<list><item>one</item><item>two</item></list>";
  xmlDocPtr doc = xmlReadMemory(text, (int)sizeof text - 1, "list.xml", NULL, 0);
  xmlNodePtr node;
  if (!doc)
    return 1;
  node = xmlDocGetRootElement(doc);
  printf("%s:", (const char*)node->name);
  for (node = node->children; node; node = node->next) {
    xmlChar* content = xmlNodeGetContent(node);
    printf(" %s", (const char*)content);
    xmlFree(content);
  }
  printf("\n");
  xmlFreeDoc(doc);
  return 0;
}
