#include "jobs/ConnectionCheck.h"

#include "gateway/GatewayLink.h"
#include "jobs/GatewayJobContext.h"

bool CheckConnection(GatewayJobContext& context)
{
    GatewayLink& link = context.Link();
    // The query login: nothing is sent, so no purpose of sending is claimed.
    const bool loggedIn = link.OpenAndLogin(LoginPurpose::ForQueries);
    link.CloseConnection();
    return loggedIn;
}
