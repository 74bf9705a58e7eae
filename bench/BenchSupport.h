// Small helpers shared by the benchmarks: starting the toolkit without its
// event loop, pumping events, and reading the clock and peak memory.
#pragma once

#include <chrono>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <wx/app.h>
#include <wx/init.h>

namespace bench {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

inline bool StartToolkit(int& argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv))
        return false;
    wxTheApp->CallOnInit();
    return true;
}

inline double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

inline bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds = 10)
{
    const double end = Seconds() + timeoutSeconds;
    while (!done()) {
        if (Seconds() > end)
            return false;
        wxYield();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Peak resident set size of this process, in megabytes.
inline double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace bench
