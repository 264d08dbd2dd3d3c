// The record that the test modules write their start-up and shut-down
// events into. It lives in the test program, so it survives dlclose.
#pragma once

extern "C" void RecordStartupEvent(const char* event);
