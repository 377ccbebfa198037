#pragma once

#include <QtTest/qtestcase.h>

// Qt's QTRY_* macros look again every 50 ms, so each wait for work on another thread costs
// 50 ms though the work takes a millisecond; over a suite that is seconds. Here they look every
// 5 ms. The timeout is unchanged (it counts the steps, so it can only run longer). Included in
// every test's sources by the test support library (tests/CMakeLists.txt).
#undef QTRY_IMPL
// clang-format off
#define QTRY_IMPL(expr, timeout) \
    const int qt_test_step = 5; \
    const int qt_test_timeoutValue = timeout; \
    { QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step) } \
    QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, qt_test_step)
// clang-format on
