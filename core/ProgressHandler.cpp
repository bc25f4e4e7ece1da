/*
 * Turns the steps of a rule run into callback calls. A rule is reported as finished only when the
 * next one starts or the run ends, so Finish must come last.
 */
#include "ProgressHandler.h"

#include "IRuleEngineCallback.h"

// Four rules give a step of 25, so the third start reports 2 * 25 = 50.
ProgressHandler::ProgressHandler(IRuleEngineCallback* callback, std::size_t ruleCount)
    : m_callback(callback), m_step(ruleCount ? 100.0 / static_cast<double>(ruleCount) : 0.0)
{
    if (m_callback)
        m_callback->Progress(0);
}

ProgressHandler::~ProgressHandler()
{
    if (m_finished)
        return;
    // Only reached while an exception passes: a second one must not end the process.
    try
    {
        Finish();
    }
    catch (...)
    {
    }
}

bool ProgressHandler::IsCancelled()
{
    return m_callback && m_callback->IsCancelled();
}

void ProgressHandler::RuleStarting(const CQelRule* rule)
{
    if (m_callback)
    {
        if (m_current)
            m_callback->RuleFinished(m_current);
        m_callback->RuleStarted(rule);
        m_callback->Progress(static_cast<int>(static_cast<double>(m_started) * m_step));
    }
    m_current = rule;
    ++m_started;
}

void ProgressHandler::Finish()
{
    // Set before the callback is called: if that throws, the destructor does not report the end
    // again.
    m_finished = true;
    if (!m_callback)
        return;
    if (m_current)
        m_callback->RuleFinished(m_current);
    m_callback->Progress(100);
}
