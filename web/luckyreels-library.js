// Library functions the browser build links in. SDL's audio resumes its context on the first tap
// through emscripten's autoResumeAudioContext, which nothing else would pull in.
mergeInto(LibraryManager.library, {
  lr_keep_audio_resume__deps: ['$autoResumeAudioContext'],
  lr_keep_audio_resume: function () {},
});
