// Program start-up.
#include "MyApp.h"

#include "MyFrame.h"

bool MyApp::OnInit()
{
    CreateMainWindow();
    return true;
}
