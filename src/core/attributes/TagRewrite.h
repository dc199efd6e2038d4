// Rewriting one attribute of the tag around the caret: an attribute of the
// same name is replaced where it stands, otherwise the attribute is added
// after the tag's last attribute. Every other byte of the tag, and every
// byte of the document outside it, stays as it was.
#pragma once

#include "editing/EditorControl.h"

#include <string>
#include <string_view>

namespace pcorn {

// The attribute key of an attribute text: the part before its first "=",
// or the whole text when it has none ("HREF" for HREF="a.html").
std::string_view AttributeKey(std::string_view attributeText);

// The tag (from "<" through ">") carrying attributeText. The inside is
// split at blanks and line ends outside quoted values (double or single
// quotes, see TagQuotes); the first piece is
// the tag's name, every later piece one attribute together with the
// blanks before it. An attribute written with blanks around its "=" is one
// attribute. Every attribute whose whole name equals the key (in any case)
// has its name and value replaced by attributeText, keeping the blanks
// before it; when none does, one space and attributeText are added after
// the last attribute (before blanks that end the tag, before a final "/"
// standing on its own, and before a name and "=" still waiting for their
// value, which would take it as that value). A "/" that closes the tag
// right after a quoted value or the name (<BR/>, <IMG SRC="a"/>) stays
// just before the ">".
std::string RewriteTag(std::string_view tag, std::string_view attributeText);

// Rewrites the opening tag around the editor's caret to carry
// attributeText; afterwards the caret stands just before the tag's ">",
// nothing selected. The rewritten tag replaces the old one as one undoable
// insertion (nothing is inserted when it comes out unchanged). Changes
// nothing, and returns false, when the caret is not inside an opening tag
// with a name and its end (TagAtCaret tells which).
bool SetTagAttribute(EditorControl& editor, std::string_view attributeText);

// The popup item with item tag applied to the tag around the caret. value
// is what the item asked for (Shift-JIS: the text typed, the colour's six
// digits, the path, the face). Changes nothing, and returns false, for an
// item tag outside 1001..1066, for an item that asks and got an empty
// value, and where SetTagAttribute finds no tag.
bool ApplyAttributeItem(EditorControl& editor, int itemTag, std::string_view value);

} // namespace pcorn
