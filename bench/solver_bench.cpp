// Solver timing and solution lengths, run by hand.
int main() { return 0; }
