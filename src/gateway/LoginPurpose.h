#pragma once

// What a gateway connection is for; each has its own handshake function.
enum class LoginPurpose { ForSending, ForQueries };
