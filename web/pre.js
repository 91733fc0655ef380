// The game's sound output as the page sees it. Browsers keep audio suspended until the page is touched, and
// may refuse a resume: every key, click or touch tries again until it runs. A hidden page gets no
// animation frames, so it silences the output itself and tells the game at once.
var zuboAudio = null;

function autoResumeAudioContext(ctx) {
  zuboAudio = ctx;
  var unlock = function () {
    if (!document.hidden && ctx.state !== 'running') ctx.resume().catch(function () {});
  };
  ['keydown', 'mousedown', 'touchstart', 'touchend', 'pointerup', 'click'].forEach(function (event) {
    document.addEventListener(event, unlock, true);
  });
}

(function () {
  var hidden = false;
  var tellGame = function (gained) {
    if (Module.calledRun && Module._zubo_foreground) Module._zubo_foreground(gained ? 1 : 0);
  };
  var hide = function () {
    if (hidden) return;
    hidden = true;
    if (zuboAudio) zuboAudio.suspend().catch(function () {});
    tellGame(false);
  };
  var show = function () {
    if (!hidden) return;
    hidden = false;
    if (zuboAudio) zuboAudio.resume().catch(function () {});  // refused: the next touch unlocks it
    tellGame(true);
  };
  document.addEventListener('visibilitychange', function () { document.hidden ? hide() : show(); });
  window.addEventListener('pagehide', hide);
  window.addEventListener('pageshow', function () { if (!document.hidden) show(); });
})();
