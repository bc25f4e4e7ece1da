# Sources of the core model, parameters, rule base class, catalogue and application object.
