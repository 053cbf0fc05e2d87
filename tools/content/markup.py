"""XML trees whose elements remember the file and line they came from."""

from xml.etree import ElementTree
from xml.parsers import expat

from errors import ContentError, Place, parse_numbers, read_text


class Element(ElementTree.Element):
    place: Place

    def require(self, attribute):
        value = self.get(attribute)
        if value is None:
            raise ContentError(self.place, f"<{self.tag}> needs the attribute '{attribute}'")
        return value

    def numbers(self, attribute, *counts, default=None):
        text = self.require(attribute) if default is None else self.get(attribute, default)
        return parse_numbers(self.place, f"'{attribute}'", text.removesuffix("px"), *counts)

    def positive(self, attribute, default=None):
        (number,) = self.numbers(attribute, 1, default=default)
        if not 0 < number < float("inf"):
            raise ContentError(self.place, f"'{attribute}' should be above 0")
        return number


def element(tag, place, attributes=(), children=()):
    made = Element(tag, dict(attributes))
    made.place = place
    made.extend(children)
    return made


def parse(path):
    """Prefixed names such as xlink:href are kept as they are written."""
    parser = expat.ParserCreate()
    builder = ElementTree.TreeBuilder(lambda tag, found: element(tag, Place(path, parser.CurrentLineNumber), found))
    parser.StartElementHandler = builder.start
    parser.EndElementHandler = builder.end
    parser.CharacterDataHandler = builder.data
    try:
        parser.Parse(read_text(path), True)
    except expat.ExpatError as error:
        raise ContentError(Place(path, error.lineno), f"malformed XML: {expat.ErrorString(error.code)}") from None
    return builder.close()


def to_text(root):
    return ElementTree.tostring(root, encoding="unicode")
