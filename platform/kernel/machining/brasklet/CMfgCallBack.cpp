/*
 * Records a stage with or without a percentage; m_hasProgress tells a real 0.0 from none given.
 */
#include "CMfgCallBack.h"

CMfgCallBack::CMfgCallBack(int stage) : m_stage(stage), m_hasProgress(false), m_percentage(0.0) {}

CMfgCallBack::CMfgCallBack(int stage, double percentage)
    : m_stage(stage), m_hasProgress(true), m_percentage(percentage)
{
}
