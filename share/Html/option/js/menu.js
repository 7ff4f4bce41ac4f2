// Saved-search group menus of the area index pages (needs jquery.js).
// A group cell td#gr_parent<n> holds its links hidden in div#gr_menu<n>; a click on
// the cell shows a copy of them in the floating container div#srchgr below the cell.
// A second click on the same cell, a click elsewhere or the Escape key hides it.
(function ($) {
  'use strict';
  var shownFor = null;

  function hide() {
    $('#srchgr').hide().empty();
    shownFor = null;
  }

  function show(cell) {
    var number = cell.id.replace(/^gr_parent/, '');
    var menu = $('#gr_menu' + number);
    var box = $('#srchgr');
    if (menu.length === 0 || box.length === 0) return;
    var at = $(cell).offset();
    var parent = box.offsetParent().offset() || { top: 0, left: 0 };
    box.empty().append(menu.children().clone());
    box.css({
      top: (at.top - parent.top + $(cell).outerHeight()) + 'px',
      left: (at.left - parent.left) + 'px'
    }).show();
    shownFor = cell;
  }

  $(function () {
    $('td[id^="gr_parent"]').css('cursor', 'pointer').on('click', function (event) {
      if ($(event.target).closest('#srchgr').length) return;
      event.preventDefault();
      if (shownFor === this) hide();
      else show(this);
      event.stopPropagation();
    });
    $(document).on('click', function (event) {
      if (shownFor && $(event.target).closest('#srchgr').length === 0) hide();
    });
    $(document).on('keydown', function (event) {
      if (event.key === 'Escape') hide();
    });
  });
})(jQuery);
