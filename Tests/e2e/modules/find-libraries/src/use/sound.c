/* The way programs of the time include OpenAL: the headers' own directory on the path. */
#define AL_ALEXT_PROTOTYPES
#include <al.h>
#include <alc.h>
#include <alext.h>
#include <stdio.h>

/* Opens the default device, loads a buffer of silence and reads its size back.  The context
   is made the thread's own (ALC_EXT_thread_local_context), which OpenAL Soft has. */
int main(void)
{
  static const ALshort silence[64];
  ALCdevice* device;
  ALCcontext* context;
  ALuint buffer;
  ALint size = 0;
  device = alcOpenDevice(NULL);
  if (!device)
    return 1;
  context = alcCreateContext(device, NULL);
  if (!context || !alcSetThreadContext(context))
    return 1;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, silence, sizeof silence, 22050);
  alGetBufferi(buffer, AL_SIZE, &size);
  printf("%s, %d bytes\n", alGetString(AL_VERSION), size);
  alDeleteBuffers(1, &buffer);
  alcSetThreadContext(NULL);
  alcDestroyContext(context);
  alcCloseDevice(device);
  return 0;
}
