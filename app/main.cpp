// The program's entry point.
#include "MyApp.h"

wxIMPLEMENT_APP(MyApp);
