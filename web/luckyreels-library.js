// Library functions the browser build links in. SDL's audio resumes its context on the first tap
// through emscripten's autoResumeAudioContext and calls back through dynCall, which nothing else
// would pull in.
mergeInto(LibraryManager.library, {
  lr_keep_audio_resume__deps: ['$autoResumeAudioContext', '$dynCall'],
  lr_keep_audio_resume: function () {},
});
