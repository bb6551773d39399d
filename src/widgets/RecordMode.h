#pragma once

// The modes of a record window: looking, changing the chosen record, making a new one.
enum class RecordMode { Browse, Edit, Add };
