// Defines one global integer, zero at start, outside any namespace.
int zentaroModelAnchor = 0;
