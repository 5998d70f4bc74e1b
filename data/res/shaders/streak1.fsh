// A bright vertical streak across the sprite; dx moves it along.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

uniform float dx;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float d = abs(v_texCoord.x - fract(dx));
    float band = 1.0 - smoothstep(0.0, 0.08, d);
    gl_FragColor = vec4(min(c.rgb + vec3(0.6 * c.a) * band, vec3(c.a)), c.a);
}
