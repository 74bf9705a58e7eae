// Tables a solver builds once a run, on first use, by whichever thread asks
// first while the others wait, with how long building (or loading) took.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

template <typename T>
class BuiltOnce {
public:
    // The value, made by `build` (returning std::unique_ptr<T>) the first
    // time. A value with a `buildSeconds` member gets the time in it.
    template <typename Build>
    const T& Get(Build&& build)
    {
        std::call_once(flag_, [&] {
            const auto start = std::chrono::steady_clock::now();
            value_ = std::forward<Build>(build)();
            seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if constexpr (HasBuildSeconds<T>::value)
                value_->buildSeconds = seconds_;
        });
        return *value_;
    }

    // How long the build took: read it after Get.
    double Seconds() const { return seconds_; }

private:
    template <typename U, typename = void>
    struct HasBuildSeconds : std::false_type {};
    template <typename U>
    struct HasBuildSeconds<U, std::void_t<decltype(std::declval<U&>().buildSeconds)>> : std::true_type {};

    std::once_flag flag_;
    std::unique_ptr<T> value_;
    double seconds_ = 0;
};
