# Sources of the core model, parameters, rule base class, catalogue and application object.
target_sources(tanvoss PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CQelCoreApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQelParamStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQelParameterBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQelRule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQelRuleCatalogue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQelRuleStdHoleSizes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QELDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QELEntityId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QELResult.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QELResultSet.cpp)
target_link_libraries(tanvoss
    PUBLIC host_interfaces atl mfc win32
    PRIVATE qelsettings)
