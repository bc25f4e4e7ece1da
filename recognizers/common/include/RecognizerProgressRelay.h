// Turns the kernel's stage percentages into one overall percentage for the
// caller's callback. A recognition call passes three kernel stages of 0 to 100
// each; the caller sees 0 to 33, 33 to 66 and 66 to 100. Module state: each
// recognizer library carries its own relay.
#pragma once

#include <IFeatureRecognizerCallback.h>

class RecognizerProgressRelay
{
public:
    // Starts a recognition call that reports to callback (null: report nothing).
    static void Begin(IFeatureRecognizerCallback* callback);
    static void End();
    // A stage percentage; a report of exactly 100 closes the stage.
    static void Report(int percent);
    // Whether the current callback asks to stop; false without one.
    static bool IsCancelled();

    // Begins the relay for a scope and ends it on every exit.
    class Scope
    {
    public:
        explicit Scope(IFeatureRecognizerCallback* callback) { Begin(callback); }
        ~Scope() { End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    static IFeatureRecognizerCallback* s_callback;
    static int s_stage;
};
