// The few helpers the site's picture overlay uses: Class.create, Object.extend and $.
var Class = {
    create: function () {
        return function () {
            this.initialize.apply(this, arguments);
        };
    }
};

Object.extend = function (destination, source) {
    for (var property in source) {
        destination[property] = source[property];
    }
    return destination;
};

// One element by id (or the element itself); with several arguments, an array of them.
function $() {
    if (arguments.length == 1) {
        var element = arguments[0];
        return typeof element == 'string' ? document.getElementById(element) : element;
    }
    var elements = [];
    for (var i = 0; i < arguments.length; i++) {
        elements.push($(arguments[i]));
    }
    return elements;
}

if (!window.Element) {
    var Element = {};
}
