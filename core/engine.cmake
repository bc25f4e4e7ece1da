# Sources of the rule engine and the unit convertor.
target_sources(tanvoss PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CQelUnitConvertor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IFeatureRecognizerCallback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IRuleEngineCallback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RuleEngine.cpp)
