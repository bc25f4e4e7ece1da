#pragma once

// Data type of a rule parameter, as stored in its list entry.
enum Type_e : int
{
    Type_None = 0,
    Type_Int = 1,
    Type_Long = 2,
    Type_Bool = 3,
    Type_Double = 4,
    Type_CStringPtr = 5,
    Type_COleDateTimePtr = 6,
    Type_ColorRef = 7,
};

// How a measured value is tested against a parameter's limit.
enum QelOperator_e : int
{
    QelOp_Marker = 1, // first parameter of the standard-drill rules; compares nothing
    QelOp_Unset = 2,  // a parameter made without an operator
    QelOp_Equal = 3,
    QelOp_Less = 5,
    QelOp_Greater = 6,
    QelOp_AtLeast = 7,
    QelOp_AtMost = 8,
};

// Kind of a parameter; every parameter of the system is made with QelParam_Value.
enum QelParamType_e : int
{
    QelParam_Unset = 0,
    QelParam_Value = 1,
};
