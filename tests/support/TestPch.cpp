// The precompiled header's own source: the header is all it holds.
