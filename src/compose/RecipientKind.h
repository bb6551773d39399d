#pragma once

// Who of a listed student's family a message is for; the values are the ones the
// staff know from the templates' preview and the sending passes.
enum class RecipientKind { Student = 0, Father = 1, Mother = 2 };
