// Fade and size effects of the site's picture overlay: fx.Opacity, fx.Height and
// fx.Width over an element (or its id), with the options duration (milliseconds) and
// onComplete. custom(from, to) runs the effect (a new call replaces one running),
// hide() sets it to 0 at once, toggle() fades an opacity out when shown, else in.
var fx = {};

fx.Base = function () {};

fx.Base.prototype = {
    setOptions: function (el, options) {
        this.el = typeof el == 'string' ? document.getElementById(el) : el;
        this.options = { duration: 500, onComplete: null };
        for (var name in options) {
            this.options[name] = options[name];
        }
    },
    step: function () {
        var time = new Date().getTime();
        if (time >= this.time + this.options.duration) {
            this.clearTimer();
            this.now = this.to;
            this.increase();
            if (this.options.onComplete) {
                this.options.onComplete(this.el);
            }
            return;
        }
        var delta = (time - this.time) / this.options.duration;
        this.now = this.from + (this.to - this.from) * (0.5 - Math.cos(delta * Math.PI) / 2);
        this.increase();
    },
    custom: function (from, to) {
        this.clearTimer();
        this.from = from;
        this.to = to;
        this.time = new Date().getTime();
        var effect = this;
        this.timer = setInterval(function () { effect.step(); }, 13);
    },
    hide: function () {
        this.clearTimer();
        this.now = 0;
        this.increase();
    },
    clearTimer: function () {
        if (this.timer != null) {
            clearInterval(this.timer);
        }
        this.timer = null;
    }
};

fx.Opacity = function (el, options) {
    this.setOptions(el, options);
    this.now = 1;
};
fx.Opacity.prototype = new fx.Base();
fx.Opacity.prototype.increase = function () {
    this.el.style.opacity = this.now;
    this.el.style.visibility = this.now > 0 ? 'visible' : 'hidden';
};
fx.Opacity.prototype.toggle = function () {
    if (this.now > 0) {
        this.custom(1, 0);
    } else {
        this.custom(0, 1);
    }
};

fx.Height = function (el, options) {
    this.setOptions(el, options);
    this.el.style.overflow = 'hidden';
};
fx.Height.prototype = new fx.Base();
fx.Height.prototype.increase = function () {
    this.el.style.height = this.now + 'px';
};

fx.Width = function (el, options) {
    this.setOptions(el, options);
    this.el.style.overflow = 'hidden';
};
fx.Width.prototype = new fx.Base();
fx.Width.prototype.increase = function () {
    this.el.style.width = this.now + 'px';
};
