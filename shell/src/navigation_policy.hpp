// Reading a web view's policy decisions: which navigation a decision is about.
#pragma once

#include <webkit2/webkit2.h>

namespace tessaline {

// The navigation a policy decision is about, for navigations and new windows; null for other decisions.
inline WebKitNavigationAction* navigation_action_of(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return nullptr;
    }
    return webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
}

}  // namespace tessaline
