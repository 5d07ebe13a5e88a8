#pragma once
// Field marker for the editor: the field is shown but cannot be edited there.
class ReadOnly {};
