#pragma once

class GatewayJobContext;

// A gateway job's work that only logs in and out again, to show whether the
// gateway takes the settings. True when it took the login; otherwise the link has
// warned why not (no connection, a refusal, no answer).
bool CheckConnection(GatewayJobContext& context);
