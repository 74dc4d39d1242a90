// Start-up is wired here once the shell's programMain lands.
int main() { return 0; }
