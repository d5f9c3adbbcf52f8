#error not included
