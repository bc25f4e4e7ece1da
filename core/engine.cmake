# Sources of the rule engine and the unit convertor.
